#include "Umbo/File/Scripts/File.h"

#include "Umbo/Core/Scripts/String.h"
#include "Umbo/File/Scripts/Cryptography.h"
#include "Umbo/File/Scripts/Device.h"
#include "Umbo/File/Scripts/FileDelegate.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/Nrbf.h"

#include <exception>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

namespace Umbo {

// The steps that run on the worker threads.
struct FileWork {
    // Runs work on a new thread and waits for it. Nothing escapes the thread: an exception is
    // logged as an error, never left to end the program.
    static void onWorker(std::function<void()> const& work)
    {
        // Capturing by reference is sound only because of the join below: work and whatever it
        // refers to outlive the thread.
        std::thread worker([&work] {
            try {
                work();
            } catch (std::exception const& error) {
                platform::Log::error(std::string("Save-file work failed: ") + error.what());
            } catch (...) {
                platform::Log::error("Save-file work failed with an unknown error.");
            }
        });
        // The caller blocks here until the work is done, so callers may use its results straight
        // afterwards.
        worker.join();
    }

    // Plain JSON goes out byte for byte; enciphered text is wrapped in a record stream, which
    // textOf has to unwrap in the opposite order.
    static platform::Result<std::vector<std::uint8_t>> contentOf(
        std::string const& json, Device const& settings)
    {
        if (!settings.encrypt)
            return std::vector<std::uint8_t>(json.begin(), json.end());
        auto cipher = Cryptography::Encrypt(json, settings);
        if (!cipher)
            return cipher.error();
        return platform::Nrbf::writeString(*cipher);
    }

    static platform::Result<void> write(
        std::string const& path, std::string const& json, Device const& settings)
    {
        // The content is complete before the disk is touched, so a cipher failure leaves the
        // existing file as it was.
        auto content = contentOf(json, settings);
        if (!content)
            return content.error();
        // The persistent data folder may not exist yet on a first launch.
        if (auto folder
            = platform::Files::createDirectories(std::filesystem::path(path).parent_path().string());
            !folder)
            return folder.error();
        return platform::Files::writeAllBytes(path, *content);
    }

    // The JSON text inside a file's bytes, by the settings' encrypt.
    static platform::Result<std::string> textOf(
        std::vector<std::uint8_t> const& bytes, Device const& settings)
    {
        if (!settings.encrypt)
            return std::string(bytes.begin(), bytes.end());
        auto root = platform::Nrbf::readString(bytes);
        if (!root)
            return root.error();
        return Cryptography::Decrypt(*root, settings);
    }

    static void logWriteFailure(std::string const& path, platform::Error const& error)
    {
        platform::Log::error("Can't write save file " + path + "\n" + error.message);
    }

    // Only Unreadable keeps the object from being registered for saving.
    enum class Outcome { Loaded, Written, Unreadable };

    static Outcome writeDefaults(std::string const& path, File::Codec const& codec, Device const& settings)
    {
        if (auto written = write(path, codec.write(), settings); !written)
            logWriteFailure(path, written.error());
        return Outcome::Written;
    }

    // The paths whose file their latest opening left untouched: no save may write over them, so
    // a file that only cannot be read now is still there at the next launch.
    struct Untouched {
        std::mutex mutex;
        std::set<std::string> paths;
    };
    static Untouched& untouched()
    {
        static Untouched instance;
        return instance;
    }

    static Outcome load(std::string const& path, File::Codec const& codec, Device const& settings)
    {
        // Settings that cannot encipher make every file look damaged: that fault is the program's,
        // so the file is kept as it is and nothing is written or registered.
        if (settings.encrypt) {
            if (auto usable = Cryptography::CheckSettings(settings); !usable) {
                platform::Log::error("Can't use save file " + path
                    + " with the storage settings' cipher, leaving it untouched and using the defaults.\n"
                    + usable.error().message);
                return Outcome::Unreadable;
            }
        }
        auto stored = platform::Files::readStoredOrSetAside(path, File::maxFileBytes);
        using State = platform::Files::Stored::State;
        if (stored.state == State::Missing)
            return writeDefaults(path, codec, settings);
        // A folder or a FIFO in the file's place is no damaged file: it is not ours to replace. Nor
        // is a file that cannot be read now: it may read well at the next launch.
        if (stored.state == State::Unreadable) {
            platform::Log::error("Can't read save file " + path
                + ", leaving it untouched and using the defaults.\n" + stored.problem);
            return Outcome::Unreadable;
        }
        if (stored.state == State::SetAside) {
            platform::Log::error("Save file " + path + " is too large to read, set aside as " + stored.setAsideAs
                + "; the defaults replace it.\n" + stored.problem);
            return writeDefaults(path, codec, settings);
        }
        auto const& bytes = stored.bytes;

        auto text = textOf(bytes, settings);
        platform::Result<void> parsed = text ? codec.read(*text) : platform::Result<void>(text.error());
        if (parsed)
            return Outcome::Loaded;

        // The defaults replace the file only once a copy of it is safe.
        auto kept = platform::Files::keepDamagedCopy(path, bytes);
        if (!kept) {
            platform::Log::error("Can't keep a copy of damaged save file " + path
                + ", leaving it untouched and using the defaults.\n" + kept.error().message);
            return Outcome::Unreadable;
        }
        if (hasFlag(settings.logType, LogType::Error))
            platform::Log::error(
                "Can't deserialize, file format not found.\nAttemping create another file. \n"
                + parsed.error().message);
        if (hasFlag(settings.logType, LogType::Info))
            platform::Log::info("Damaged save file kept as " + *kept);
        // NOTE: The defaults are written over the damaged file at once, whether or not the delete
        // worked, so a file that cannot be deleted never sends the opening round in circles.
        if (auto deleted = File::Delete(path); !deleted)
            platform::Log::error("Can't delete damaged save file " + path + "\n" + deleted.error().message);
        return writeDefaults(path, codec, settings);
    }

    static void registerSaving(
        std::string const& path, File::Codec const& codec, Device const& settings, FileDelegate& relay)
    {
        // A second opening of the same path gets its own object, but the events go on saving the
        // first one.
        if (relay.isOpened(path))
            return;
        relay.openedFiles.emplace_back(path, codec.write());
        // The handlers outlive this call and the codec, so they take copies. The copied callback
        // shares ownership of the object and keeps it alive as long as the handler exists.
        auto save = codec.save;
        relay.onQuit.subscribe([path, save] {
            onWorker([&] {
                if (hasFlag(Device::instance().logType, LogType::Info))
                    platform::Log::info(
                        String::format("File saved, event {0}\n{1}", { "OnApplicationQuit", path }));
                // This ends in File::save, which starts and joins a worker of its own inside this
                // one.
                save();
            });
        });
        // Read once, at registration: a later change of saveEvent does not affect this file,
        // whereas logType is looked up at each event.
        if (hasFlag(settings.saveEvent, SaveEvent::OnPause)) {
            relay.onPause.subscribe([path, save](bool paused) {
                onWorker([&] {
                    // The pause event also reports resuming, with false, and nothing is saved
                    // then.
                    if (!paused)
                        return;
                    if (hasFlag(Device::instance().logType, LogType::Info))
                        platform::Log::info(String::format(
                            "File saved, event {0}\n{1}", { "OnApplicationPause(bool status)", path }));
                    save();
                });
            });
        }
    }
};

std::string File::pathOf(std::string_view fullName, std::string_view fileName)
{
    Device const& settings = Device::instance();
    return Device::filePath(
        String::insert(std::string(fullName), "(", ")") + std::string(fileName) + settings.fileType);
}

bool File::open(std::string_view fileName, Codec const& codec)
{
    Device const& settings = Device::instance();
    std::string const path = pathOf(codec.fullName, fileName);
    Scripton<FileDelegate>::Init();
    FileDelegate& relay = Scripton<FileDelegate>::instance();

    bool saved = false;
    FileWork::onWorker([&] {
        auto const outcome = FileWork::load(path, codec, settings);
        {
            auto& untouched = FileWork::untouched();
            std::lock_guard const lock(untouched.mutex);
            if (outcome == FileWork::Outcome::Unreadable)
                untouched.paths.insert(path);
            else
                untouched.paths.erase(path);
        }
        codec.setPath(path);
        if (outcome != FileWork::Outcome::Unreadable) {
            FileWork::registerSaving(path, codec, settings, relay);
            saved = true;
        }
    });

    if (hasFlag(settings.logType, LogType::Info))
        platform::Log::info("File Openned.\n" + path);
    return saved;
}

void File::keep(Codec const& codec, std::string const& path)
{
    Device const& settings = Device::instance();
    Scripton<FileDelegate>::Init();
    FileDelegate& relay = Scripton<FileDelegate>::instance();
    FileWork::onWorker([&] { FileWork::registerSaving(path, codec, settings, relay); });
}

void File::save(std::string const& path, std::function<std::string()> const& write)
{
    FileWork::onWorker([&] {
        if (path.empty()) {
            platform::Log::error("Can't save a file that was never opened: it has no path.");
            return;
        }
        auto& untouched = FileWork::untouched();
        if (std::lock_guard const lock(untouched.mutex); untouched.paths.contains(path)) {
            platform::Log::error("Can't save file " + path + ": it is left untouched since its opening.");
            return;
        }
        if (auto written = FileWork::write(path, write(), Device::instance()); !written)
            FileWork::logWriteFailure(path, written.error());
    });
}

platform::Result<void> File::Delete(std::string const& path)
{
    return platform::Files::deleteFile(path);
}

} // namespace Umbo
