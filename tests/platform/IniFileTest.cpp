#include <gtest/gtest.h>

#include <climits>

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

TEST(IniFile, AFileThatCannotBeReadIsNeverWrittenOver)
{
    test::TempDir dir;
    const auto path = dir / "GMHome.ini";
    std::filesystem::create_directory(path); // there, but not readable as a file
    IniFile ini = IniFile::Load(path);
    EXPECT_TRUE(ini.existed());
    EXPECT_EQ(ini.ReadInt("GMHome", "Undo Size", 99), 99);
    ini.WriteInt("GMHome", "Undo Size", 5);
    EXPECT_THROW(ini.Save(), RuntimeError);
    EXPECT_TRUE(std::filesystem::is_directory(path));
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
