/*
 * Turns the application's pause and quit callbacks into events for subscribers, and matches opened
 * files by the exact text of their path.
 */
#include "Umbo/File/Scripts/FileDelegate.h"

#include <algorithm>

namespace Umbo {

void FileDelegate::onApplicationPause(bool paused)
{
    onPause.raise(paused);
}

void FileDelegate::onApplicationQuit()
{
    onQuit.raise();
}

bool FileDelegate::isOpened(std::string const& path) const
{
    return std::any_of(
        openedFiles.begin(), openedFiles.end(), [&](Data const& entry) { return entry.path == path; });
}

} // namespace Umbo
