// Serializable.h: the base of persisted data classes; Serializable<T> adds the process-wide object.
#pragma once

#include "Umbo/File/Scripts/File.h"
#include "Umbo/File/Scripts/FileDelegate.h"
#include "Umbo/File/Scripts/ISerializable.h"

#include <memory>
#include <string>

namespace Umbo {

template <class T = void> class Serializable;

// The non-generic base. Public fields of the derived class, described with BOOST_DESCRIBE_STRUCT
// (without bases), are the file's content; path is not.
template <> class Serializable<void> : public ISerializable {
public:
    std::string const& path() const override { return m_path; }
    void setPath(std::string path) override { m_path = std::move(path); }

private:
    std::string m_path;
};

// Derived classes pass themselves as T, have a public default constructor (the defaults) and
// declare their full name with PLATFORM_TYPE_NAME; the save file is named after it.
template <class T> class Serializable : public Serializable<> {
public:
    // Opened from the save file on first use and kept for the process; callers change its fields
    // in place, and the quit and pause hooks write it back.
    static T& instance()
    {
        if (!_instance) {
            openFile();
        } else if (!_relay.alive()) {
            // NOTE: The save hooks hang on the relay object. Once it is gone (destroyed, or an
            // engine started anew in the same process) the object stays, with any change not yet
            // saved, and its saving moves to the new relay. Only an engine on another data folder
            // (a fresh launch in a test) opens an object of its own.
            if (_instance->path() != File::PathOf<T>(""))
                openFile();
            else if (_saved)
                File::Register(_instance);
        }
        _relay = Scripton<FileDelegate>::_instance;
        return *_instance;
    }

    static void Save() { File::Save(instance()); }

private:
    static void openFile()
    {
        auto opened = File::OpenAndTell<T>("");
        _instance = std::move(opened.file);
        _saved = opened.saved;
    }

    static inline std::shared_ptr<T> _instance;
    static inline platform::Ref<FileDelegate> _relay;
    static inline bool _saved { false };
};

} // namespace Umbo
