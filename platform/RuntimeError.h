#pragma once
// A failure of a file or device operation, carried with the number, description and source
// that the program's messages show ("Error: 53 File not found ..."). Made from errno in one
// place, so that every module reports the same numbers for the same causes.
#include <stdexcept>
#include <string>

namespace gmh {

namespace errnum {
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kBadFileNameOrNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDeviceIo = 57;
inline constexpr int kFileAlreadyExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kRenameAcrossDisks = 74;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
inline constexpr int kPrinterError = 482;
} // namespace errnum

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, std::string description, std::string source = "GMHome");

    int number() const { return number_; }
    const std::string& description() const { return description_; }
    const std::string& source() const { return source_; }

    // The standard description of a run-time error number ("File not found" for 53).
    static std::string describe(int number);

    // The error that `errnoValue` stands for, with `source` as its source.
    static RuntimeError fromErrno(int errnoValue, const std::string& source = "GMHome");

private:
    int number_;
    std::string description_;
    std::string source_;
};

} // namespace gmh
