#include <gtest/gtest.h>

#include <climits>
#include <sys/stat.h>

#include "platform/IniFile.h"
#include "platform/RuntimeError.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

using namespace gmh;

TEST(IniFile, MissingFileGivesTheDefaults)
{
    test::TempDir dir;
    const IniFile ini = IniFile::Load(dir / "none.ini");
    EXPECT_FALSE(ini.existed());
    EXPECT_EQ(ini.ReadInt("GMHome", "Undo Size", 99), 99);
    EXPECT_EQ(ini.ReadString("GMHome", "Floss Company", "DMC", 30), "DMC");
    EXPECT_FALSE(ini.Find("GMHome", "Undo Size"));
}

TEST(IniFile, IntegerReadTakesTheLeadingWholeNumber)
{
    const struct { const char* value; int32_t want; } cases[] = {
        {"abc", 0},   {"12abc", 12},  {"12.7", 12},   {"-1", -1},     {"+5", 5},
        {"  -7  ", -7}, {"-", 0},     {"- 3", 0},     {"0x10", 0},    {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},  {"-2147483648", INT32_MIN},     {"2147483647", INT32_MAX},
    };
    for (const auto& c : cases) {
        const IniFile ini = IniFile::FromText("x.ini", std::string("[GMHome]\nZoom Level=") + c.value + "\n");
        EXPECT_EQ(ini.ReadInt("GMHome", "Zoom Level", 5), c.want) << '"' << c.value << '"';
    }
    // A key that is there but empty reads as missing.
    EXPECT_EQ(IniFile::FromText("x.ini", "[GMHome]\nZoom Level=\n").ReadInt("GMHome", "Zoom Level", 5), 5);
}

TEST(IniFile, TextReadIsCutToTheBufferLessOne)
{
    const IniFile ini = IniFile::FromText("x.ini", "[GMHome]\n"
                                                   "Fabric Name=  Aida 14 count white  \n"
                                                   "Text Font=Fr\xC3\xA9" "d\xC3\xA9ric\n");
    EXPECT_EQ(ini.ReadString("GMHome", "Fabric Name", "  ", 15), "Aida 14 count "); // 14 characters
    EXPECT_EQ(ini.ReadString("GMHome", "Fabric Name", "  ", 15).size(), 14u);
    // Characters, not bytes: the accented letters count once and are never split.
    EXPECT_EQ(ini.ReadString("GMHome", "Text Font", "", 4), "Fr\xC3\xA9");
    EXPECT_EQ(ini.ReadString("GMHome", "Text Font", "", 100), "Fr\xC3\xA9" "d\xC3\xA9ric");
    // The default is cut alike.
    EXPECT_EQ(ini.ReadString("GMHome", "Missing", "0123456789", 5), "0123");
}

TEST(IniFile, SectionsAndKeysAreFoundWithoutRegardToCase)
{
    const IniFile ini = IniFile::FromText("x.ini", "top=1\n"
                                                   "[Other]\nUndo Size=5\n"
                                                   "[gmhome]\r\n  undo size = 7 \r\nUndo Size=8\r\n");
    EXPECT_EQ(ini.ReadInt("GMHome", "Undo Size", 99), 7);
    EXPECT_EQ(ini.ReadInt("Other", "UNDO SIZE", 99), 5);
    EXPECT_EQ(ini.ReadInt("GMHome", "top", 99), 99); // lines ahead of every section belong to none
}

TEST(IniFile, WriteKeepsEverythingItDoesNotChange)
{
    test::TempDir dir;
    const auto path = dir / "GMHome.ini";
    test::WriteTextFile(path, "; kept comment\n"
                    "[Fonts]\nsomething=else\n\n"
                    "[GMHome]\nUnknown Key=stays\nFloss Company=Anchor\n\n"
                    "[Later]\nx=1\n");
    IniFile ini = IniFile::Load(path);
    EXPECT_TRUE(ini.existed());
    ini.WriteString("GMHome", "floss company", "DMC");  // in place, the file's spelling kept
    ini.WriteString("GMHome", "Status 1", " 0");       // new: after the section's last key
    ini.WriteString("GMHome", "Status 2", "-1");
    ini.WriteString("New", "a", "b");                  // new section at the end
    ini.Save();
    EXPECT_EQ(test::ReadTextFile(path), "; kept comment\n"
                              "[Fonts]\nsomething=else\n\n"
                              "[GMHome]\nUnknown Key=stays\nFloss Company=DMC\nStatus 1= 0\nStatus 2=-1\n\n"
                              "[Later]\nx=1\n"
                              "\n[New]\na=b\n");
    const IniFile again = IniFile::Load(path);
    EXPECT_EQ(again.ReadString("GMHome", "Status 1", "", 10), "0");
    EXPECT_EQ(again.ReadInt("GMHome", "Status 1", 5), 0);
}

TEST(IniFile, NewFileGetsTheKeysInTheOrderWritten)
{
    test::TempDir dir;
    IniFile ini = IniFile::Load(dir / "new.ini");
    ini.WriteString("GMHome", "B", "2");
    ini.WriteString("GMHome", "A", "1");
    ini.WriteString("GMHome", "Last Accessed1", "");
    ini.WriteInt("GMHome", "C", -1);
    ini.Save();
    EXPECT_EQ(test::ReadTextFile(dir / "new.ini"), "[GMHome]\nB=2\nA=1\nLast Accessed1=\nC=-1\n");
}

TEST(IniFile, AValueCannotAddLinesOfItsOwn)
{
    IniFile ini = IniFile::FromText("x.ini", "");
    ini.WriteString("GMHome", "Last Accessed1", "/tmp/a\n[Evil]\nk=v");
    EXPECT_EQ(ini.Text(), "[GMHome]\nLast Accessed1=/tmp/a\n");
}

TEST(IniFile, ByteOrderMarkIsKept)
{
    IniFile ini = IniFile::FromText("x.ini", "\xEF\xBB\xBF[GMHome]\nA=1\n");
    EXPECT_EQ(ini.ReadInt("GMHome", "A", 0), 1);
    ini.WriteInt("GMHome", "A", 2);
    EXPECT_EQ(ini.Text(), "\xEF\xBB\xBF[GMHome]\nA=2\n");
}

// There, but not readable as an options file: a folder, a pipe (whose open must not wait for a
// writer), a file far larger than any options file. Each reads as empty and is never written over.
TEST(IniFile, AFileThatCannotBeReadIsNeverWrittenOver)
{
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path&);
        int error;
    } cases[] = {
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, errnum::kPathFileAccess},
        {"pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, errnum::kPathFileAccess},
        {"too large",
         [](const std::filesystem::path& p) {
             test::WriteTextFile(p, "[GMHome]\nUndo Size=7\n");
             std::filesystem::resize_file(p, IniFile::kMaxBytes + 1);
         },
         errnum::kOutOfMemory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const auto path = dir / "GMHome.ini";
        c.make(path);
        const auto type = std::filesystem::status(path).type();
        IniFile ini = IniFile::Load(path);
        EXPECT_TRUE(ini.existed());
        EXPECT_EQ(ini.loadError(), c.error);
        EXPECT_EQ(ini.ReadInt("GMHome", "Undo Size", 99), 99);
        ini.WriteInt("GMHome", "Undo Size", 5);
        EXPECT_THROW(ini.Save(), RuntimeError);
        EXPECT_EQ(std::filesystem::status(path).type(), type);
        if (type == std::filesystem::file_type::regular) {
            EXPECT_EQ(std::filesystem::file_size(path), IniFile::kMaxBytes + 1);
        }
    }
}

// What a read gives back, a write of the same value keeps byte for byte: a lone CR inside a
// value, a CR before the CR LF, a last line without a line break.
TEST(IniFile, ValuesAndLineBreaksAreKeptAsRead)
{
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"[GMHome]\nTitle=a\rb\n", "a\rb"},
        {"[GMHome]\r\nTitle=v\r\r\nNext=1\r\n", "v\r"},
        {"[GMHome]\nTitle=v\r\r\r\n", "v\r\r"},
        {"[GMHome]\nTitle=last", "last"},
        {"[GMHome]\r\nTitle=crlf\r\n", "crlf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        IniFile ini = IniFile::FromText("x.ini", c.text);
        const std::string value = ini.ReadString("GMHome", "Title", "", 100);
        EXPECT_EQ(value, c.value);
        ini.WriteString("GMHome", "Title", value);
        EXPECT_EQ(ini.Text(), c.text);
        // Written again after a read of its own text, still the same.
        IniFile again = IniFile::FromText("x.ini", ini.Text());
        again.WriteString("GMHome", "Title", again.ReadString("GMHome", "Title", "", 100));
        EXPECT_EQ(again.Text(), c.text);
    }
    // A new key after a last line without a break starts a line of its own.
    IniFile ini = IniFile::FromText("x.ini", "[GMHome]\nA=1");
    ini.WriteString("GMHome", "B", "x\r");
    EXPECT_EQ(ini.Text(), "[GMHome]\nA=1\nB=x\r\r\n");
    EXPECT_EQ(IniFile::FromText("x.ini", ini.Text()).ReadString("GMHome", "B", "", 10), "x\r");
}

// A last line without a line break that ends in a lone CR keeps it when lines are written after
// it: the value stays, and a section "[GMHome\r" (another name) does not turn into "[GMHome"
// ahead of the section the write adds.
TEST(IniFile, ALoneCrAtTheEndOfTheFileStaysWhenLinesAreAdded)
{
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"[GMHome]\nA=1\r", "[GMHome]\nA=1\r\r\nB=2\n"},
        {"[Other]\n[GMHome\r", "[Other]\n[GMHome\r\r\n\n[GMHome]\nB=2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const IniFile read = IniFile::FromText("x.ini", c.text);
        IniFile ini = read;
        ini.WriteString("GMHome", "B", "2");
        EXPECT_EQ(ini.Text(), c.written);
        const IniFile again = IniFile::FromText("x.ini", ini.Text());
        EXPECT_EQ(again.Find("GMHome", "B"), "2");
        EXPECT_EQ(again.Find("GMHome", "A"), read.Find("GMHome", "A"));
    }
}

// Keys are found through an index: it follows inserted lines, and only the first of two equal
// sections is searched.
TEST(IniFile, KeysAreFoundInTheFirstSectionOfTheirNameAfterInsertions)
{
    IniFile ini = IniFile::FromText("x.ini", "[A]\nk=1\n[B]\nk=2\n[a]\nk=3\nz=4\n");
    EXPECT_EQ(ini.ReadInt("a", "K", 0), 1);
    EXPECT_EQ(ini.ReadInt("A", "z", 0), 0);
    ini.WriteString("A", "new", "5"); // inserted before [B]: every later line moves
    ini.WriteString("B", "k", "6");
    ini.WriteString("C", "k", "7");
    EXPECT_EQ(ini.ReadInt("A", "new", 0), 5);
    EXPECT_EQ(ini.ReadInt("B", "k", 0), 6);
    EXPECT_EQ(ini.ReadInt("c", "K", 0), 7);
    EXPECT_EQ(ini.Text(), "[A]\nk=1\nnew=5\n[B]\nk=6\n[a]\nk=3\nz=4\n\n[C]\nk=7\n");
}

TEST(IniFile, AFailedSaveLeavesTheOldFile)
{
    test::TempDir dir;
    const auto path = dir / "sub" / "GMHome.ini"; // its folder does not exist
    IniFile ini = IniFile::Load(path);
    ini.WriteInt("GMHome", "A", 1);
    EXPECT_THROW(ini.Save(), RuntimeError);
    EXPECT_FALSE(std::filesystem::exists(dir / "sub"));
}
