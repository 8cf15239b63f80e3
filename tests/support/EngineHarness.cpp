/*
 * Gives each test a complete engine and takes it apart again. Construction picks the data folder,
 * clears the state that outlives engines and calls start(), which restart() uses again on the same
 * folder. Input goes into the backend's queue, and the engine sees it when a test steps frames.
 */
#include "tests/support/EngineHarness.h"

#include "platform/core/SignalHub.h"
#include "platform/services/Services.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace support {

namespace {

std::filesystem::path makeTemporaryFolder()
{
    // mkdtemp overwrites the six X's in place, so after the call the string holds the path of the
    // new folder.
    auto pattern = (std::filesystem::temp_directory_path() / "rhythm-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error(
            "cannot create a temporary folder under " + std::filesystem::temp_directory_path().string());
    return pattern;
}

} // namespace

EngineHarness::EngineHarness()
    : EngineHarness(Options {})
{
}

EngineHarness::EngineHarness(Options options)
    : m_options(std::move(options))
{
    if (m_options.dataFolder.empty()) {
        m_dataFolder = makeTemporaryFolder();
        m_ownsFolder = true;
    } else {
        // A folder handed in stays the caller's: m_ownsFolder remains false and the destructor
        // leaves it on disk.
        m_dataFolder = m_options.dataFolder;
    }
    // The hub and the simulated services outlive engines; each test starts from clean ones.
    platform::SignalHub::reset();
    platform::Services::reset();
    start();
}

EngineHarness::~EngineHarness()
{
    // Before the engine goes: an analytics worker may still be running into one of its components.
    platform::Services::reset();
    m_engine.reset();
    platform::SignalHub::reset();
    if (m_ownsFolder) {
        // The overload with an error code reports failure without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(m_dataFolder, ignored);
    }
}

void EngineHarness::start()
{
    auto backend = std::make_unique<platform::HeadlessBackend>();
    // The engine takes ownership below, so the plain pointer is kept first. It is valid only as
    // long as that engine lives.
    m_backend = backend.get();
    platform::EngineOptions options;
    options.persistentDataPath = m_dataFolder.string();
    options.dataPath = m_dataFolder.string();
    options.contentPath = m_options.contentFolder;
    options.backend = std::move(backend);
    options.targetFrameRate = m_options.targetFrameRate;
    m_engine = std::make_unique<platform::Engine>(std::move(options));
}

void EngineHarness::restart()
{
    // Unlike the destructor, this ends the run without resetting the services or the hub.
    platform::Services::endRun();
    // The old engine has to go first: the assignment in start() would otherwise build the new one
    // while the old one still held the folder.
    m_engine.reset();
    m_backend = nullptr;
    start();
}

void EngineHarness::stepFrames(int frames)
{
    for (int i = 0; i < frames; ++i)
        m_engine->runFrame();
}

void EngineHarness::stepSeconds(double seconds)
{
    double frameSeconds = m_engine->time().targetFrameSeconds();
    // Part of a frame counts as a whole one: 0.02 s at 60 frames a second is 1.2, so 2 frames. The
    // small deduction keeps a rounding error, such as 3.0000000001, from adding a fourth frame.
    auto frames = static_cast<int>(std::ceil(seconds / frameSeconds - 1e-6));
    stepFrames(frames);
}

void EngineHarness::keyDown(platform::Key key)
{
    m_backend->push(platform::BackendEvent::keyDown(key));
}
void EngineHarness::keyUp(platform::Key key)
{
    m_backend->push(platform::BackendEvent::keyUp(key));
}
void EngineHarness::pointerDown(platform::Vector2 position)
{
    m_backend->push(platform::BackendEvent::pointerDown(position));
}
void EngineHarness::pointerUp(platform::Vector2 position)
{
    m_backend->push(platform::BackendEvent::pointerUp(position));
}
void EngineHarness::pointerMove(platform::Vector2 position)
{
    m_backend->push(platform::BackendEvent::pointerMove(position));
}

} // namespace support
