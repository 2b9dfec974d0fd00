/*
 * Loads the pattern list of the chosen library file into the globals that the paste commands read.
 * The path must be in sPatternLibraryFile before ReadPatternLibrary is called. The file is parsed
 * into a local vector, and the globals are replaced only once parsing has succeeded. Each
 * rejection goes through refuse, which shows the reason and then resets all four globals together,
 * so the path, name, list and count cannot disagree.
 */
#include "document/PatternLibrary.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <vector>

#include "document/ChartFileSections.h"
#include "document/ErrorText.h"
#include "platform/BasicNumerics.h"
#include "platform/FileIO.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"

namespace gmh {

std::array<PatternRecord, kLibraryPatternCapacity> LibraryPatterns{};
int32_t iLibraryPatternCount = -1;
std::string sPatternLibraryFile;
std::string sPatternLibraryName;

namespace {

const std::string kTitle = "Select Pattern Library";

void say(const std::string& text) { CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, kTitle); }

// A refused library leaves none chosen: no list that a paste could take for the file's.
void refuse(const std::string& text)
{
    say(text);
    LibraryPatterns.fill(PatternRecord{});
    iLibraryPatternCount = -1;
    sPatternLibraryFile.clear();
    sPatternLibraryName.clear();
}

// Falls back to the bare number when ErrorText has no words for the error, so the message is not
// left blank.
std::string readFailureText(const RuntimeError& e)
{
    std::string text = ErrorText(e.number());
    if (text.empty())
        text = "Error" + NumberText(int64_t{e.number()}) + " encountered on reading file";
    return text;
}

} // namespace

bool ReadPatternLibrary()
{
    // The error_code overload keeps a bad path from throwing; this early return leaves the current
    // list and count as they were.
    std::error_code ec;
    if (sPatternLibraryFile.empty() || !std::filesystem::is_regular_file(sPatternLibraryFile, ec))
        return false;
    std::vector<PatternRecord> patterns;
    try {
        const FileBytes bytes = ReadChartFileBytes(sPatternLibraryFile);
        ChartFileSections file(bytes);
        if (file.version() < kOldestChartFileVersion) {
            refuse("This is not a valid file for this program to read");
            return false;
        }
        if (file.version() > kChartFileVersion) {
            refuse("This file was created by a later version of this program");
            return false;
        }
        // No defaults: only the counts of the header are used.
        const ChartHeader header = file.header(ChartHeader{}, HeaderConversionContext{});
        patterns = file.patterns(header);
    } catch (const RuntimeError& e) {
        refuse(readFailureText(e));
        return false;
    } catch (const std::bad_alloc&) {
        // Running out of memory is turned into a numbered run-time error so that it gets its words
        // the same way as a read failure.
        refuse(readFailureText(RuntimeError(errnum::kOutOfMemory, RuntimeError::describe(errnum::kOutOfMemory))));
        return false;
    }
    // Clearing first keeps a shorter list from leaving the previous library's records behind its
    // end.
    LibraryPatterns.fill(PatternRecord{});
    const size_t listed = std::min(patterns.size(), static_cast<size_t>(kLibraryPatternTools));
    std::copy_n(patterns.begin(), listed, LibraryPatterns.begin());
    // An upper index, not a number of patterns: 3 patterns give 2, 120 give 98, and a library
    // without patterns gives -1.
    iLibraryPatternCount = static_cast<int32_t>(listed) - 1;
    if (patterns.size() > listed)
        say("Only the first 99 patterns of this library can be pasted");
    return true;
}

} // namespace gmh
