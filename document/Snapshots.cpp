/*
 * Saves a chart's state as a numbered set of files for undo and puts it back. File A holds the
 * sizes, counts and color key, B the symbol array, C the lines and D the knots; the engine writes
 * and reads B and C. A chart first reserves a name prefix with ChooseSnapPrefix, since
 * TakeSnapshot gives up without one. RestoreSnapshot checks the whole set before it changes the
 * chart, and DeleteSnapshot removes one set or all of the chart's sets. Names are compared in
 * upper case throughout.
 */
#include "document/Snapshots.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <set>
#include <system_error>

#include "document/ChartObject.h"
#include "document/ErrorText.h"
#include "engine/Engine.h"
#include "platform/BasicNumerics.h"
#include "platform/BinaryIO.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"

namespace gmh {

namespace fs = std::filesystem;

// --- Names ---------------------------------------------------------------------------------------

namespace {

// Folds case so that names listed from the folder compare equal however the file system spells
// them.
std::string upper(std::string s)
{
    // Through unsigned char because toupper is undefined for the negative values a plain char can
    // hold.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "SNAP" and two digits at the front of the name.
bool hasPrefixForm(const std::string& name)
{
    return name.size() >= 6 && upper(name.substr(0, 4)) == "SNAP" && isDigit(name[4]) && isDigit(name[5]);
}

} // namespace

// Two digits keep the set letter at index 6 of every name: 3 gives "SNAP03".
std::string SnapPrefixFor(int number) { return "SNAP" + FormatZeroPadded(number, 2); }

// Prefix "SNAP03", letter 'A' and number 12 give "SNAP03A.012", the 11-character form that
// IsSnapshotFileName accepts.
std::string SnapshotFileName(const std::string& prefix, char letter, int number)
{
    return prefix + letter + "." + FormatZeroPadded(number, 3);
}

// Moves between the files of one set: "SNAP03A.012" with 'D' becomes "SNAP03D.012". A name too
// short to have a letter at index 6 comes back unchanged.
std::string WithSetLetter(const std::string& name, char letter)
{
    std::string result = name;
    if (result.size() >= 7)
        result[6] = letter;
    return result;
}

// One character longer than a snapshot name ("SNAP03AA.REG" has 12), so the two name tests cannot
// both accept a file.
std::string MarkerFileName(const std::string& prefix) { return prefix + "AA.REG"; }

bool IsSnapshotFileName(const std::string& name)
{
    return name.size() == 11 && hasPrefixForm(name) && isLetter(name[6]) && name[7] == '.' && isDigit(name[8]) &&
           isDigit(name[9]) && isDigit(name[10]);
}

bool IsMarkerFileName(const std::string& name)
{
    return name.size() == 12 && hasPrefixForm(name) && upper(name.substr(6)) == "AA.REG";
}

// Looser than the two name tests: whatever has the prefix and then at most two characters before
// the dot counts. For "SNAP03", both "SNAP03A.000" and "SNAP03AA.REG" take the prefix, while
// "SNAP03ABC.X" does not.
bool TakesSnapPrefix(const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() || upper(name.substr(0, prefix.size())) != upper(prefix))
        return false;
    const size_t dot = name.find('.', prefix.size());
    return dot != std::string::npos && dot - prefix.size() <= 2;
}

// --- File A --------------------------------------------------------------------------------------

namespace {

// Writes the record's bytes as they lie in memory, so the record's layout is part of the file
// format: changing a field's order or size changes file A, and readImage has to be used with the
// same type.
template <class Record>
void writeImage(ByteWriter& w, const Record& record)
{
    w.bytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&record), sizeof record));
}

template <class Record>
Record readImage(ByteReader& r)
{
    Record record;
    r.bytes(std::span<uint8_t>(reinterpret_cast<uint8_t*>(&record), sizeof record));
    return record;
}

// Counts and capacities are upper indices, with -1 for none. Capacity 9 means ten elements, so
// count 9 is full and count 10 is refused.
bool countFits(int32_t count, int32_t capacity, int32_t maxCapacity)
{
    return capacity >= -1 && capacity <= maxCapacity && count >= -1 && count <= capacity;
}

} // namespace

// The field order here is the format, and decode must read in exactly the same order. The board
// size and the capacities are written twice, which gives decode something to compare.
std::vector<uint8_t> SnapshotFileA::encode() const
{
    ByteWriter w;
    w.reserve(kSnapshotFileASize);
    // Height comes before width in this leading pair, but after it in the plain sizes further
    // down.
    w.i32(blackboardHeight - 1);
    w.i32(blackboardWidth - 1);
    w.i32(lineCapacity);
    w.i32(specialCapacity);
    w.i32(delGridCapacity);
    w.i32(stitchCapacity);
    w.i32(annotateCapacity);
    w.i32(blackboardWidth);
    w.i32(blackboardHeight);
    w.i32(noOfSymbols);
    w.i32(noOfLines);
    for (int32_t v : {lineCount, lineCapacity, specialCount, specialCapacity, delGridCount, delGridCapacity,
                      stitchCount, stitchCapacity, annotateCount, annotateCapacity})
        w.i32(v);
    for (const KeySymbol& s : keySymbols)
        writeImage(w, s);
    // The two flosses of an entry lie side by side, and the line entries come before the symbol
    // entries.
    for (size_t i = 0; i < lineFloss1.size(); ++i) {
        writeImage(w, lineFloss1[i]);
        writeImage(w, lineFloss2[i]);
    }
    for (size_t i = 0; i < symbolFloss1.size(); ++i) {
        writeImage(w, symbolFloss1[i]);
        writeImage(w, symbolFloss2[i]);
    }
    return w.take();
}

// Reads everything first and judges it afterwards; the result is empty unless every test passes,
// so a caller never sees a partly valid header.
std::optional<SnapshotFileA> SnapshotFileA::decode(std::span<const uint8_t> bytes)
{
    // The format has one fixed length, because the key tables are stored whole whatever the number
    // of entries in use.
    if (bytes.size() != kSnapshotFileASize)
        return std::nullopt;
    ByteReader r(bytes);
    SnapshotFileA a;
    const int32_t heightLess1 = r.i32();
    const int32_t widthLess1 = r.i32();
    std::array<int32_t, 5> capacities{};
    for (int32_t& c : capacities)
        c = r.i32();
    a.blackboardWidth = r.i32();
    a.blackboardHeight = r.i32();
    a.noOfSymbols = r.i32();
    a.noOfLines = r.i32();
    for (int32_t* v : {&a.lineCount, &a.lineCapacity, &a.specialCount, &a.specialCapacity, &a.delGridCount,
                       &a.delGridCapacity, &a.stitchCount, &a.stitchCapacity, &a.annotateCount, &a.annotateCapacity})
        *v = r.i32();
    for (KeySymbol& s : a.keySymbols)
        s = readImage<KeySymbol>(r);
    for (size_t i = 0; i < a.lineFloss1.size(); ++i) {
        a.lineFloss1[i] = readImage<ColorKeyColor>(r);
        a.lineFloss2[i] = readImage<ColorKeyColor>(r);
    }
    for (size_t i = 0; i < a.symbolFloss1.size(); ++i) {
        a.symbolFloss1[i] = readImage<ColorKeyColor>(r);
        a.symbolFloss2[i] = readImage<ColorKeyColor>(r);
    }

    // The range tests come first, so the subtractions that follow work only on sizes from 1 up and
    // cannot overflow.
    const bool sizesFit = a.blackboardWidth >= 1 && a.blackboardWidth <= kMaxSnapshotBlackboard &&
                          a.blackboardHeight >= 1 && a.blackboardHeight <= kMaxSnapshotBlackboard &&
                          widthLess1 == a.blackboardWidth - 1 && heightLess1 == a.blackboardHeight - 1;
    // The leading capacities must repeat those stored beside the counts, in the order lines,
    // specials, deleted grid, stitches, annotations.
    const bool copiesAgree = capacities == std::array<int32_t, 5>{a.lineCapacity, a.specialCapacity,
                                                                   a.delGridCapacity, a.stitchCapacity,
                                                                   a.annotateCapacity};
    const bool countsFit = countFits(a.lineCount, a.lineCapacity, kMaxSnapshotLineCapacity) &&
                           countFits(a.specialCount, a.specialCapacity, kMaxSnapshotSpecialCapacity) &&
                           countFits(a.delGridCount, a.delGridCapacity, kMaxSnapshotCarriedCapacity) &&
                           countFits(a.stitchCount, a.stitchCapacity, kMaxSnapshotCarriedCapacity) &&
                           countFits(a.annotateCount, a.annotateCapacity, kMaxSnapshotCarriedCapacity);
    // The entry numbers are tested before the glyphs because all_of runs to noOfSymbols + 1: a
    // larger number would carry it past the table. With -1 the range is empty and passes. Glyphs
    // of entries not in use are not looked at.
    const bool keyFits = a.noOfSymbols >= -1 && a.noOfSymbols <= kMaxSymbolEntry && a.noOfLines >= -1 &&
                         a.noOfLines <= kMaxLineEntry &&
                         std::all_of(a.keySymbols.begin(), a.keySymbols.begin() + (a.noOfSymbols + 1),
                                     [](const KeySymbol& s) { return s.glyph >= 0 && s.glyph <= kMaxGlyphCode; });
    if (!sizesFit || !copiesAgree || !countsFit || !keyFits)
        return std::nullopt;
    return a;
}

// --- The chart object's snapshot files --------------------------------------------------------

namespace {

constexpr const char* kUndoTitle = "Undo";

void say(const std::string& text, const std::string& title = {})
{
    CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, title);
}

// The words for a run-time error: its short text, or "Error" when it has none, then its number.
std::string errorWords(const RuntimeError& e)
{
    const std::string text = ErrorText(e.number());
    return (text.empty() ? std::string("Error") : text) + NumberText(static_cast<int64_t>(e.number()));
}

// Upper-cased names of the folder's files.
std::set<std::string> upperNamesIn(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        names.insert(upper(entry.path().filename().string()));
    return names;
}

// The capacity is an upper index, hence the + 1: 9 gives ten images, and -1 gives an empty file.
size_t specialFileSize(int32_t capacity) { return static_cast<size_t>(std::max(capacity + 1, 0)) * kSpecialImageSize; }

// The bytes of a file of the set, or nothing when it is longer than `mostBytes`, the length its
// kind has: such a file is damaged, as one of any other wrong length is, and is never read.
std::optional<std::vector<uint8_t>> readSetFile(const fs::path& path, size_t mostBytes)
{
    // Only the too-long case is handled here; other read errors pass to RestoreSnapshot, which
    // reports them with the path.
    try {
        return ReadWholeFile(path, mostBytes);
    } catch (const FileTooLarge&) {
        return std::nullopt;
    }
}

// Whether the knots in use name symbols the key holds and lie on the grid, as a chart file's
// must (file D is their memory image).
bool knotsFit(const std::vector<uint8_t>& fileD, const SnapshotFileA& a)
{
    // The loop steps through the bytes by kSpecialImageSize, so the record must have exactly that
    // size.
    static_assert(sizeof(SpecialRecord) == kSpecialImageSize);
    for (int32_t i = 0; i <= a.specialCount; ++i) {
        const size_t at = static_cast<size_t>(i) * kSpecialImageSize;
        // Tested before the copy, so that a count beyond the file's end is refused rather than
        // read.
        if (at + kSpecialImageSize > fileD.size())
            return false;
        SpecialRecord s;
        std::memcpy(static_cast<void*>(&s), fileD.data() + at, sizeof s);
        // A knot's symbol is the entry number plus 1, and 0 names no entry. With noOfSymbols 4
        // (entries 0 to 4), symbol 5 is accepted and 6 refused. Columns and rows start at 0, so
        // they must stay below the width and height.
        if (s.symbol > a.noOfSymbols + 1 || s.position.column < 0 || s.position.row < 0 ||
            s.position.column >= a.blackboardWidth || s.position.row >= a.blackboardHeight)
            return false;
    }
    return true;
}

} // namespace

fs::path CGMGraph::SnapshotFolder() { return paths::userDataFolder(); }

// Empty while the chart has no prefix; otherwise the folder itself would be joined with a bare
// "AA.REG".
fs::path CGMGraph::MarkerPath() const
{
    return snapPrefix_.empty() ? fs::path() : SnapshotFolder() / MarkerFileName(snapPrefix_);
}

// Takes the lowest prefix that no file in the folder uses, from a single listing. Snapshots or a
// marker left by an earlier run keep their prefix occupied, so their files are not mixed with this
// chart's.
void CGMGraph::ChooseSnapPrefix()
{
    const fs::path folder = SnapshotFolder();
    const std::set<std::string> names = upperNamesIn(folder);
    snapPrefix_.clear();
    for (int n = 0; n <= kMaxSnapPrefixNumber && snapPrefix_.empty(); ++n) {
        const std::string prefix = SnapPrefixFor(n);
        if (std::none_of(names.begin(), names.end(), [&](const std::string& name) { return TakesSnapPrefix(name, prefix); }))
            snapPrefix_ = prefix;
    }
    // With every prefix taken the object keeps no marker and takes no snapshots.
    if (snapPrefix_.empty())
        return;
    // Besides holding its own path as text, the marker reserves the prefix: the next chart to
    // choose one finds it in the folder and moves on to another number.
    const fs::path marker = MarkerPath();
    try {
        WriteFileAtomically(marker, marker.string());
    } catch (const RuntimeError&) {
        // The marker only serves recovery after a crash; the chart works without it.
    }
}

// Writes the four files and enters the set in the undo list. False means that a snapshot was
// wanted but not made; a negative undo size asks for none, so that case returns true without
// touching the folder.
bool CGMGraph::TakeSnapshot()
{
    if (undoSize_ < 0)
        return true;
    // The board size is kept in the view, not in the chart object, so without a view file A cannot
    // be filled.
    const ChartView* view = ownView();
    if (snapPrefix_.empty() || !view)
        return false;

    const fs::path folder = SnapshotFolder();
    const std::set<std::string> taken = upperNamesIn(folder);
    // Finds the lowest number free for all letters A to G, although only A to D are written here.
    // DeleteSnapshot ignores the letter, so a leftover E file with the same number would otherwise
    // be treated as part of the new set.
    int number = -1;
    for (int n = 0; n <= kMaxSnapshotNumber && number < 0; ++n) {
        bool free = true;
        for (char letter = 'A'; letter <= 'G' && free; ++letter)
            free = !taken.contains(upper(SnapshotFileName(snapPrefix_, letter, n)));
        if (free)
            number = n;
    }
    if (number < 0)
        return false;

    const std::string nameA = SnapshotFileName(snapPrefix_, 'A', number);
    auto pathOf = [&](char letter) { return folder / WithSetLetter(nameA, letter); };

    SnapshotFileA a;
    a.blackboardWidth = view->iBlackboardWidth;
    a.blackboardHeight = view->iBlackboardHeight;
    a.noOfSymbols = colorKey_->NoOfSymbols();
    a.noOfLines = colorKey_->NoOfLines();
    a.lineCount = lineCount_;
    a.lineCapacity = lineCapacity_;
    a.specialCount = specials_.count();
    a.specialCapacity = specials_.capacity();
    a.delGridCount = delGrid_.count();
    a.delGridCapacity = delGrid_.capacity();
    a.stitchCount = stitches_.count();
    a.stitchCapacity = stitches_.capacity();
    a.annotateCount = annotations_.count();
    a.annotateCapacity = annotations_.capacity();
    // Copies the tables whole, including entries past the key's end, because file A has room for
    // each of them.
    for (int32_t i = 0; i <= kMaxSymbolEntry; ++i) {
        a.keySymbols[static_cast<size_t>(i)] = colorKey_->GetKeySymbol(i);
        a.symbolFloss1[static_cast<size_t>(i)] = colorKey_->GetSymbolFloss(i);
        a.symbolFloss2[static_cast<size_t>(i)] = colorKey_->GetSymbolFloss2(i);
    }
    for (int32_t i = 0; i <= kMaxLineEntry; ++i) {
        a.lineFloss1[static_cast<size_t>(i)] = colorKey_->GetLineFloss(i);
        a.lineFloss2[static_cast<size_t>(i)] = colorKey_->GetLineFloss2(i);
    }
    const std::vector<uint8_t> fileA = a.encode();
    // A set that could not be read back is no undo: refuse it now rather than at the undo.
    if (!SnapshotFileA::decode(fileA)) {
        say("Unable to take snapshot: the chart's sizes or counts are out of range", kUndoTitle);
        return false;
    }

    // File D: the knots, elements 0 to the capacity, those beyond the storage as zero records.
    std::vector<uint8_t> fileD(specialFileSize(specials_.capacity()), 0);
    const auto held = specials_.storage();
    // The smaller of the two sizes bounds the copy: storage longer than the capacity is cut, and
    // shorter storage leaves the zeros of fileD standing.
    std::memcpy(fileD.data(), held.data(), std::min(fileD.size(), held.size_bytes()));

    // Follows the file being worked on, so that the error message below can name it.
    fs::path current = pathOf('A');
    try {
        WriteFileAtomically(current, std::span<const uint8_t>(fileA), Flush::No);
        // The engine reports failure as a negative status rather than an exception, so it is
        // tested after each call.
        int32_t status = 0;
        current = pathOf('B');
        pbTakeSnapshotArray(graphHandle_, current, status);
        if (status < 0) {
            say("Unable to take snapshot of symbol array");
            // Removes the files of this number already written, so that a half-written set neither
            // blocks the number nor looks complete.
            DeleteSnapshot(nameA, false);
            return false;
        }
        current = pathOf('C');
        pbTakeSnapshotLines(graphHandle_, current, status);
        if (status < 0) {
            say("Unable to take snapshot of line array");
            DeleteSnapshot(nameA, false);
            return false;
        }
        current = pathOf('D');
        WriteFileAtomically(current, std::span<const uint8_t>(fileD), Flush::No);
    } catch (const RuntimeError& e) {
        say(errorWords(e) + " encountered taking snapshot; file:" + current.string(), kUndoTitle);
        DeleteSnapshot(nameA, false);
        return false;
    }
    // Comes last, so the undo list only receives sets whose four files were all written.
    UndoInsertSnapshot(nameA);
    return true;
}

// Works in two halves: up to the marked point each failure shows a message and returns false with
// the chart as it was; after it the view, storage, key and arrays are replaced. The order within
// the second half matters, as sizes must be in place before data is loaded into them.
bool CGMGraph::RestoreSnapshot(ChartView& view, const std::string& name)
{
    const fs::path folder = SnapshotFolder();
    if (!IsSnapshotFileName(name)) {
        say("file not found in restore snapshot:" + (folder / name).string());
        return false;
    }
    // Every file of the set is found and checked before anything in the chart changes.
    std::array<fs::path, 4> files;
    for (char letter = 'A'; letter <= 'D'; ++letter) {
        const std::string wanted = WithSetLetter(name, letter);
        // Finds the file even where the file system tells upper from lower case and the stored
        // name is spelled otherwise.
        fs::path found = FindCaseInsensitive(folder, wanted);
        if (found.empty()) {
            say("file not found in restore snapshot:" + (folder / wanted).string());
            return false;
        }
        files[static_cast<size_t>(letter - 'A')] = found;
    }

    std::optional<SnapshotFileA> a;
    std::optional<std::vector<uint8_t>> fileD;
    // Names the part being read for the error message; it moves on together with current.
    std::string stage = "Header";
    fs::path current = files[0];
    try {
        const std::optional<std::vector<uint8_t>> fileA = readSetFile(current, kSnapshotFileASize);
        if (fileA)
            a = SnapshotFileA::decode(*fileA);
        if (!a) {
            say("Unable to restore snapshot; the file is damaged or not a snapshot: " + current.string(), kUndoTitle);
            return false;
        }
        stage = "Special Array";
        current = files[3];
        // The expected length of file D comes from the capacity in file A, so A has to be decoded
        // first.
        fileD = readSetFile(current, specialFileSize(a->specialCapacity));
    } catch (const RuntimeError& e) {
        say(errorWords(e) + " encountered restoring snapshot", kUndoTitle);
        say("Error trying to restore " + stage + " path=" + current.string(), kUndoTitle);
        return false;
    }
    // Catches both wrong lengths: a file that was too long arrives as nothing, a short one fails
    // the comparison.
    if (!fileD || fileD->size() != specialFileSize(a->specialCapacity)) {
        say("Unable to restore snapshot of specials");
        return false;
    }

    // The engine checks its own files against the grid size and line capacity they will meet, and
    // their records against the key of file A, as a chart file's are checked.
    SnapshotContents contents;
    // This field is a number of entries, while lineCount and upperLineEntry stay upper indices, so
    // only here is 1 added.
    contents.symbolEntries = a->noOfSymbols + 1;
    contents.lineCount = a->lineCount;
    contents.upperLineEntry = a->noOfLines;
    contents.width = a->blackboardWidth;
    contents.height = a->blackboardHeight;
    int32_t status = 0;
    pbCheckSnapshotArray(files[1], a->blackboardWidth, a->blackboardHeight, status, contents);
    if (status < 0) {
        say("Unable to restore snapshot of symbol array");
        return false;
    }
    pbCheckSnapshotLines(files[2], a->lineCapacity, status, contents);
    if (status < 0) {
        say("Unable to restore snapshot of line array");
        return false;
    }
    if (!knotsFit(*fileD, *a)) {
        say("Unable to restore snapshot of specials");
        return false;
    }

    // From here on nothing can be refused.
    const bool resized = view.iBlackboardWidth != a->blackboardWidth || view.iBlackboardHeight != a->blackboardHeight;
    if (resized) {
        // The view gets its new size before pbInitSymbolArray, which is handed that view to set up
        // the array.
        view.iBlackboardWidth = a->blackboardWidth;
        view.iBlackboardHeight = a->blackboardHeight;
        pbInitSymbolArray(graphHandle_, view);
    }
    // Storage is brought to the restored capacities before the counts are set, so that no count
    // runs past its storage.
    specials_.resizeStorage(a->specialCapacity);
    delGrid_.resizeStorage(a->delGridCapacity);
    stitches_.resizeStorage(a->stitchCapacity);
    annotations_.resizeStorage(a->annotateCapacity);

    colorKey_->SetNoOfSymbols(a->noOfSymbols);
    colorKey_->SetNoOfLines(a->noOfLines);
    lineCount_ = a->lineCount;
    lineCapacity_ = a->lineCapacity;
    specials_.setCount(a->specialCount);
    specials_.setCapacity(a->specialCapacity);
    delGrid_.setCount(a->delGridCount);
    delGrid_.setCapacity(a->delGridCapacity);
    stitches_.setCount(a->stitchCount);
    stitches_.setCapacity(a->stitchCapacity);
    annotations_.setCount(a->annotateCount);
    annotations_.setCapacity(a->annotateCapacity);
    // Every entry is put back, not just those in use, matching what TakeSnapshot stored.
    for (int32_t i = 0; i <= kMaxSymbolEntry; ++i)
        colorKey_->SetKeySymbol(i, a->keySymbols[static_cast<size_t>(i)]);
    for (int32_t i = 0; i <= kMaxLineEntry; ++i) {
        colorKey_->SetLineFloss(i, a->lineFloss1[static_cast<size_t>(i)]);
        colorKey_->SetLineFloss2(i, a->lineFloss2[static_cast<size_t>(i)]);
    }
    for (int32_t i = 0; i <= kMaxSymbolEntry; ++i) {
        colorKey_->SetSymbolFloss(i, a->symbolFloss1[static_cast<size_t>(i)]);
        colorKey_->SetSymbolFloss2(i, a->symbolFloss2[static_cast<size_t>(i)]);
    }

    // Uses the lineCapacity_ restored above, and has to run before the lines are loaded from file
    // C.
    pbInitLineArray(graphHandle_, lineCapacity_, 0);
    specials_.resizeStorage(a->specialCapacity);
    pbRestoreSnapshotArray(graphHandle_, files[1], status);
    pbRestoreSnapshotLines(graphHandle_, files[2], status);
    auto knots = specials_.storage();
    // Bounded by both sizes, so neither the file's bytes nor the knot storage can be overrun.
    std::memcpy(knots.data(), fileD->data(), std::min(fileD->size(), knots.size_bytes()));

    // The drawing color must name an entry of the restored key; a key that has entries again
    // (the undo of a clear) gives back a drawing colour, its first entry.
    const int32_t upperEntry = view.iSymbolMode == -1 ? colorKey_->NoOfSymbols() : colorKey_->NoOfLines();
    if (upperEntry < 0) {
        view.iActiveEntry = -1;
    } else if (view.iActiveEntry > upperEntry || view.iActiveEntry < 0) {
        view.iActiveEntry = 0;
        (view.iSymbolMode == -1 ? view.iActiveSymbol : view.iActiveLine) = 0;
    }
    // Another board size reaches the window as a resize does (scroll ranges, the silhouette
    // prepared again at that size); the same size costs no more than the repaint.
    if (resized)
        hooks().blackboardResized();
    hooks().repaintChart();
    return true;
}

// With a name, removes the files of that one set, and alsoMarker has no effect. With an empty
// name, removes all snapshots under the chart's prefix, and the marker too if asked.
void CGMGraph::DeleteSnapshot(const std::string& name, bool alsoMarker)
{
    const fs::path folder = SnapshotFolder();
    std::string pattern;
    std::function<bool(const std::string&)> matches;
    if (!name.empty()) {
        if (!IsSnapshotFileName(name))
            return;
        // Only wording for the error message; the files are chosen by matches.
        pattern = WithSetLetter(name, '?');
        const std::string wanted = upper(name);
        matches = [wanted](const std::string& file) {
            // Both names get the letter A before the comparison, so the letter plays no part:
            // "snap03c.012" matches a request for "SNAP03A.012", but "SNAP03C.013" does not.
            return IsSnapshotFileName(file) && upper(WithSetLetter(file, 'A')) == WithSetLetter(wanted, 'A');
        };
    } else {
        // An empty prefix would match at the front of every name and so take in the snapshots of
        // other charts.
        if (snapPrefix_.empty())
            return;
        pattern = snapPrefix_ + "*.*";
        const std::string prefix = upper(snapPrefix_);
        matches = [prefix, alsoMarker](const std::string& file) {
            if (upper(file.substr(0, prefix.size())) != prefix)
                return false;
            // The prefix alone is not enough: other files that happen to begin with it are left in
            // place.
            return IsSnapshotFileName(file) || (alsoMarker && IsMarkerFileName(file));
        };
    }

    std::error_code ec;
    // The paths are collected before anything is removed, because whether a directory iterator
    // notices changes made during the walk is unspecified.
    std::vector<fs::path> doomed;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (matches(entry.path().filename().string()))
            doomed.push_back(entry.path());
    for (const fs::path& path : doomed) {
        // A file that has vanished in the meantime is not an error: remove then returns false with
        // ec clear. The first real failure is reported and ends the loop, leaving the remaining
        // files in the folder.
        if (fs::remove(path, ec); ec) {
            const RuntimeError e = RuntimeError::fromErrno(ec.value());
            say("deleting file(s):" + (folder / pattern).string());
            const std::string text = ErrorText(e.number());
            if (text.empty())
                say("Error deleting snapshot; error=" + NumberText(static_cast<int64_t>(e.number())));
            else
                say(text + NumberText(static_cast<int64_t>(e.number())), "Delete snapshot");
            return;
        }
    }
}

} // namespace gmh
