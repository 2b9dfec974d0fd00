// Named patterns: the bounds a selection gives, the refusals, names trimmed, cut and compared
// with letter case, and the renames and deletes of the pattern list.
#include <string>

#include "editing/GridTestSupport.h"
#include "editing/NamedPatterns.h"
#include "platform/FixedText.h"

namespace gmh::test {
namespace {

// Names selected areas through a scripted input box, then renames and deletes them, reading the
// stored records back from the chart. Entries are trimmed and cut to the 100 bytes of the name
// field before they are compared, so two different entries can count as the same name. Each
// refusal must leave the pattern list and the modified flag unchanged; each success sets the flag.
class NamedPatternsTest : public GridTest {
protected:
    // The answer is queued first because NameAPattern asks for it during the call; nullopt stands
    // for a box that gave no entry.
    bool name(const std::optional<std::string>& entry)
    {
        prompt.answerInput(entry);
        return NameAPattern(*graph, view(), edit);
    }
    std::string nameOf(int32_t index) const { return FixedBytesToTrimmed(graph->GetPattern(index).name); }
    // Gives all the names to the same area, then clears the modified flag so that a test sees just
    // its own change. A failed ASSERT_TRUE leaves this helper, not the test that called it.
    void addNamed(std::initializer_list<const char*> names)
    {
        select(0, 0, 1, 1);
        for (const char* n : names)
            ASSERT_TRUE(name(n));
        view().iModified = 0;
    }
};

TEST_F(NamedPatternsTest, BoundsAreTheSelectedCellsAndTheGridLinesPastThemWhicheverWayDragged)
{
    // In the scrolled view pixel 0 is the left edge of column 40. With 10-pixel cells, a drag from
    // 0 to 10 covers that one column: left is 40 and right is 41, the grid line past it. Rows give
    // 25 and 26 in the same way.
    view().iFirstCol = 40;
    view().iFirstRow = 25;
    edit.iSelBox = -1;
    edit.iSelX1 = 0; // one cell
    edit.iSelY1 = 0;
    edit.iSelX2 = 10;
    edit.iSelY2 = 10;
    ASSERT_TRUE(name("One"));
    // The same drag from the opposite corner must give the same bounds.
    std::swap(edit.iSelX1, edit.iSelX2);
    std::swap(edit.iSelY1, edit.iSelY2);
    ASSERT_TRUE(name("Reversed"));
    for (int32_t i : {0, 1}) {
        const PatternRecord p = graph->GetPattern(i);
        EXPECT_EQ(p.left, 40);
        EXPECT_EQ(p.top, 25);
        EXPECT_EQ(p.right, 41);
        EXPECT_EQ(p.bottom, 26);
    }
    EXPECT_EQ(view().iModified, -1);
}

TEST_F(NamedPatternsTest, RefusalsSayWhyAndAddNothing)
{
    struct Case {
        bool selected;
        std::optional<std::string> entry;
        const char* message;
    } cases[] = {
        {false, "Rose", "No area has been selected"},
        {true, std::nullopt, "No pattern name was entered"},
        {true, "   ", "No pattern name was entered"},
        {true, "  Rose ", "This pattern name already exists"},
    };
    addNamed({"Rose"});
    for (const Case& c : cases) {
        // Calling NameAPattern directly avoids queuing an entry that nobody reads, which would
        // otherwise be left for the next case.
        edit.iSelBox = c.selected ? -1 : 0;
        // Without a selection nothing is asked.
        EXPECT_FALSE(c.selected ? name(c.entry) : NameAPattern(*graph, view(), edit)) << c.message;
        EXPECT_EQ(prompt.lastText(), c.message);
        EXPECT_EQ(prompt.asked().back().title, "Name Pattern");
    }
    // The count is the index of the last pattern, so 0 means that Rose is still the one pattern.
    EXPECT_EQ(graph->iCountPatterns(), 0);
    EXPECT_EQ(view().iModified, 0);
}

TEST_F(NamedPatternsTest, NamesAreTrimmedCutTo100BytesAndComparedWithCase)
{
    // 104 bytes, of which the last four are cut off.
    const std::string longName = std::string(100, 'a') + "tail";
    addNamed({"  Rose  ", "rose", "Caf\xC3\xA9"});
    EXPECT_EQ(nameOf(0), "Rose");
    EXPECT_EQ(nameOf(1), "rose");
    EXPECT_EQ(nameOf(2), "Caf\xE9"); // stored in Windows-1252
    select(0, 0, 1, 1);
    ASSERT_TRUE(name(longName));
    EXPECT_EQ(nameOf(3), std::string(100, 'a'));
    // Another entry that comes to the same 100 bytes is the same name.
    EXPECT_FALSE(name(std::string(100, 'a') + "other"));
    EXPECT_EQ(prompt.lastText(), "This pattern name already exists");
}

TEST_F(NamedPatternsTest, RenameKeepsItsOwnNameRefusesAnotherAndDoesNothingOnEmpty)
{
    addNamed({"A", "B"});
    prompt.answerInput("A");
    // A pattern's own name does not count as a duplicate, so entering A for pattern A succeeds.
    ASSERT_TRUE(RenamePattern(*graph, view(), 0));
    // The question contains the whole name field: one letter and 99 blanks.
    EXPECT_EQ(prompt.asked().back().text, "Please enter the new name for Pattern A" + std::string(99, ' '));
    prompt.answerInput(" B ");
    EXPECT_FALSE(RenamePattern(*graph, view(), 0));
    EXPECT_EQ(prompt.lastText(), "This Pattern name already exists");
    EXPECT_EQ(prompt.asked().back().title, "Name Pattern");
    const size_t asked = prompt.asked().size();
    prompt.answerInput("  ");
    EXPECT_FALSE(RenamePattern(*graph, view(), 1));
    prompt.answerInput(std::nullopt);
    EXPECT_FALSE(RenamePattern(*graph, view(), 1));
    EXPECT_EQ(prompt.asked().size(), asked + 2); // the two input boxes, no message
    prompt.answerInput("Bee");
    const std::optional<std::string> text = RenamePattern(*graph, view(), 1);
    ASSERT_TRUE(text);
    // The returned text is padded to the full field, 3 + 97 = 100 bytes, whereas nameOf trims it.
    EXPECT_EQ(*text, "Bee" + std::string(97, ' '));
    EXPECT_EQ(nameOf(1), "Bee");
    EXPECT_EQ(view().iModified, -1);
}

TEST_F(NamedPatternsTest, DeleteMovesTheLastPatternIntoThePlace)
{
    addNamed({"A", "B", "C"});
    // Of three patterns the last has index 2, the value returned. C moves from there to index 0, B
    // stays at 1, and the last index drops to 1.
    EXPECT_EQ(DeletePatternFromList(*graph, view(), 0), 2);
    EXPECT_EQ(graph->iCountPatterns(), 1);
    EXPECT_EQ(nameOf(0), "C");
    EXPECT_EQ(nameOf(1), "B");
    EXPECT_EQ(view().iModified, -1);
}

} // namespace
} // namespace gmh::test
