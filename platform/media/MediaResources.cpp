/*
 * Registers a provider that turns a resource path into an audio clip by finding the file, reading
 * its bytes and decoding them. A failure at any step returns null, but a path without a file does
 * so silently, while a failed read or decode is logged.
 */
#include "platform/media/MediaResources.h"

#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/Resources.h"
#include "platform/media/AudioClip.h"
#include "platform/media/WavFile.h"

namespace platform {

void MediaResources::registerProviders(Resources& resources)
{
    // The lambda keeps a reference to resources, so it must not outlive that object.
    resources.registerProvider<AudioClip>(
        [&resources](std::string const& path) -> std::shared_ptr<AudioClip> {
            std::string const file = resources.contentFile(path, ".wav");
            if (file.empty())
                return nullptr;
            auto bytes = Files::readAllBytes(file);
            if (!bytes) {
                Log::error("Could not read the audio file " + file + ": " + bytes.error().message);
                return nullptr;
            }
            auto clip = WavFile::read(*bytes, path);
            if (!clip) {
                Log::error("Could not read the audio file " + file + ": " + clip.error().message);
                return nullptr;
            }
            return std::move(*clip);
        });
}

} // namespace platform
