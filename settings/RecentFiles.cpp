/*
 * Holds the paths in a fixed array with an upper index that moves with each insert and removal.
 * UpdateRecentFiles reorders the entries and then rebuilds the menu itself. ClearRecentFiles and
 * AppendRecentFile change the list alone, so a caller that loads paths has to call
 * BuildRecentFilesMenu to show them.
 */
#include "settings/RecentFiles.h"

#include "platform/FixedText.h"

namespace gmh::settings {

std::array<std::string, kRecentFilesCount> sLastAccessed;
int32_t iLastAccessedTop = -1;

namespace {

// The static is built on first use and stays an empty function until a builder is installed, which
// BuildRecentFilesMenu tests for.
RecentFilesMenuBuilder& menuBuilder()
{
    static RecentFilesMenuBuilder builder;
    return builder;
}

bool samePath(std::string_view a, std::string_view b)
{
    return Utf8ToUpper(a) == Utf8ToUpper(b);
}

// The last `count` characters of a UTF-8 text (all of it when it is shorter).
std::string lastChars(std::string_view text, int count)
{
    // Continuation bytes (10xxxxxx) are stepped over, so the cut falls between characters: "aé"
    // with count 1 goes from 3 to 1.
    size_t at = text.size();
    for (int n = 0; n < count && at > 0; ++n) {
        --at;
        while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            --at;
    }
    return std::string(text.substr(at));
}

} // namespace

void UpdateRecentFiles(std::string_view path)
{
    int match = -1;
    for (int i = 0; i <= iLastAccessedTop; ++i)
        if (samePath(path, sLastAccessed[i])) {
            match = i;
            break;
        }
    if (match == 0)
        return;
    // Closes the gap: with A, B, C and a match on B, A, C remain and the top falls from 2 to 1;
    // the insert below then gives B, A, C.
    if (match >= 1 && match <= kRecentFilesCount - 2) {
        for (int i = match; i < kRecentFilesCount - 1; ++i)
            sLastAccessed[i] = sLastAccessed[i + 1];
        --iLastAccessedTop;
    } else if (match == kRecentFilesCount - 1 || (match < 0 && iLastAccessedTop >= kRecentFilesCount - 1)) {
        // The shift below overwrites the last slot, so the top drops to 3 here and returns to 4.
        --iLastAccessedTop;
    }
    for (int i = kRecentFilesCount - 2; i >= 0; --i)
        sLastAccessed[i + 1] = sLastAccessed[i];
    sLastAccessed[0] = std::string(path);
    ++iLastAccessedTop;
    BuildRecentFilesMenu();
}

void ClearRecentFiles()
{
    sLastAccessed = {};
    iLastAccessedTop = -1;
}

bool AppendRecentFile(std::string_view path)
{
    // Duplicates are not looked for here, unlike in UpdateRecentFiles.
    if (iLastAccessedTop >= kRecentFilesCount - 1)
        return false;
    sLastAccessed[++iLastAccessedTop] = std::string(path);
    return true;
}

std::vector<std::string> RecentFiles()
{
    return {sLastAccessed.begin(), sLastAccessed.begin() + (iLastAccessedTop + 1)};
}

std::string RecentFileCaption(int n, std::string_view path)
{
    return "&" + std::to_string(n) + ":" + lastChars(path, 20);
}

void BuildRecentFilesMenu()
{
    std::vector<std::string> captions;
    for (int n = 1; n <= iLastAccessedTop + 1; ++n)
        captions.push_back(RecentFileCaption(n, sLastAccessed[n - 1]));
    if (menuBuilder())
        menuBuilder()(captions);
}

void SetRecentFilesMenuBuilder(RecentFilesMenuBuilder builder)
{
    menuBuilder() = std::move(builder);
}

} // namespace gmh::settings
