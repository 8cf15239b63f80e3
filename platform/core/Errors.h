// Errors.h: the exceptions thrown where an operation "fails with" an error.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Base of every error the engine layer and the system throw on purpose.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A required reference was missing or no longer alive.
class NullReferenceError : public Exception {
public:
    using Exception::Exception;
};

// A lookup by key found nothing.
class KeyNotFoundError : public Exception {
public:
    using Exception::Exception;
};

// An index or value lay outside what the operation accepts.
class ArgumentOutOfRangeError : public Exception {
public:
    using Exception::Exception;
};

// Text could not be read as the value it was meant to hold.
class FormatError : public Exception {
public:
    using Exception::Exception;
};

// The operation is not available here (on this platform, for this type, in this state).
class NotSupportedError : public Exception {
public:
    using Exception::Exception;
};

} // namespace platform
