// File.h: opening and saving the save files of persisted data classes.
#pragma once

#include "Umbo/File/Scripts/ISerializable.h"
#include "platform/core/Result.h"
#include "platform/data/Json.h"
#include "platform/data/TypeInfo.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Umbo {

// A save file is named "(" + full type name + ")" + file name + the storage settings' fileType,
// in the persistent data folder. It holds the object's JSON text, or with the settings' encrypt
// the one-string record stream of its enciphered text. Every write is atomic: a failed or cut
// short save leaves the previous file whole. All file work runs on a worker thread that the caller
// joins at once; nothing thrown there escapes it.
class File final {
public:
    File() = delete;

    // The object from its save file; a missing or unreadable file is replaced by one holding the
    // defaults, which are returned (an unreadable one is first kept beside it, as
    // platform::Files::keepDamagedCopy keeps copies, and one over maxFileBytes is renamed to that
    // copy's name unread). The first opening of a path registers the object for saving at quit
    // (and at pause with the OnPause setting). A file that exists but cannot be read at all (its
    // status, opening or reading fails, a folder or a FIFO in its place, no copy possible), or any
    // file while the settings cannot encipher, is left untouched and not registered, and Save
    // refuses its path until an opening reads it, so that its content is never overwritten.
    template <class T>
    requires std::derived_from<T, ISerializable> && std::default_initializable<T>
    static std::shared_ptr<T> Open(std::string_view fileName) { return OpenAndTell<T>(fileName).file; }

    // The persisted classes hold a few switches and flags: tens of bytes, enciphered a few hundred.
    // A save file a thousand times larger is no file of ours, and is not read into memory.
    static constexpr std::size_t maxFileBytes = std::size_t { 1 } << 20;

    // Open, telling too whether the file's saving is registered (false for a file left untouched).
    template <class T> struct Opened {
        std::shared_ptr<T> file;
        bool saved { false };
    };
    template <class T>
    requires std::derived_from<T, ISerializable> && std::default_initializable<T>
    static Opened<T> OpenAndTell(std::string_view fileName)
    {
        auto out = std::make_shared<T>();
        bool const saved = open(fileName, codecOf(out, std::string(platform::TypeInfo::fullName<T>())));
        return { std::move(out), saved };
    }

    // Registers the quit (and pause) saving of an object opened before, under its path, with the
    // current relay, without reading its file again: for an object kept beyond its relay's life.
    template <class T>
    requires std::derived_from<T, ISerializable> && std::default_initializable<T>
    static void Register(std::shared_ptr<T> const& file)
    {
        keep(codecOf(file, std::string(platform::TypeInfo::fullName<T>())), file->path());
    }

    // The save-file path of T with fileName under the current settings.
    template <class T> static std::string PathOf(std::string_view fileName)
    {
        return pathOf(platform::TypeInfo::fullName<T>(), fileName);
    }

    // Replaces the whole file at file.path(); a failure is logged as an error.
    template <class T>
    requires std::derived_from<T, ISerializable>
    static void Save(T const& file)
    {
        save(file.path(), [&file] { return platform::Json::write(file); });
    }

private:
    struct Codec {
        std::string fullName;
        std::function<std::string()> write;
        std::function<platform::Result<void>(std::string_view)> read;
        std::function<void(std::string)> setPath;
        std::function<void()> save;
    };

    template <class T> static Codec codecOf(std::shared_ptr<T> const& out, std::string fullName)
    {
        Codec codec;
        codec.fullName = std::move(fullName);
        codec.write = [out] { return platform::Json::write(*out); };
        codec.read = [out](std::string_view text) -> platform::Result<void> {
            T fresh;
            auto result = platform::Json::read(text, fresh);
            if (!result)
                return result;
            *out = std::move(fresh);
            return {};
        };
        codec.setPath = [out](std::string path) { out->setPath(std::move(path)); };
        codec.save = [out] { Save(*out); };
        return codec;
    }

    static std::string pathOf(std::string_view fullName, std::string_view fileName);
    // Whether the file's saving is registered.
    static bool open(std::string_view fileName, Codec const& codec);
    static void keep(Codec const& codec, std::string const& path);
    static void save(std::string const& path, std::function<std::string()> const& write);
    [[nodiscard]] static platform::Result<void> Delete(std::string const& path);

    friend struct FileWork;
};

} // namespace Umbo
