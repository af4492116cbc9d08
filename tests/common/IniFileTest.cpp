/*
 * Tests IniFile as an editor that keeps the file's text. Read matches section and key names
 * regardless of case and trims spaces around the value. It also removes one pair of enclosing
 * double quotes and returns the first of repeated keys. A missing key or section gives no value,
 * while an empty value gives "". Write changes a known key's line in place, adds a new key after
 * the last key of its section, and adds a missing section at the end after a blank line. Text
 * returns everything else unchanged, comments and unknown keys included.
 */
#include "common/IniFile.h"

#include <gtest/gtest.h>

namespace th {
namespace {

TEST(IniFile, ReadsLikeTheWindowsReader) {
    IniFile ini = IniFile::Parse("; comment\r\n"
                                 "[Application]\r\n"
                                 "  Language = ENG  \r\n"
                                 "QUOTED=\"C:\\logo.bmp\"\r\n"
                                 "Language=HUN\r\n"
                                 "EMPTY=\r\n"
                                 "[CONNECTION]\r\n"
                                 "LANGUAGE=FRA\r\n");
    EXPECT_EQ(ini.Read("APPLICATION", "LANGUAGE"), "ENG"); // first occurrence, trimmed
    // The surrounding double quotes are dropped, and the backslash is kept as it is.
    EXPECT_EQ(ini.Read("application", "quoted"), "C:\\logo.bmp");
    EXPECT_EQ(ini.Read("APPLICATION", "EMPTY"), "");
    EXPECT_EQ(ini.Read("CONNECTION", "LANGUAGE"), "FRA");
    EXPECT_FALSE(ini.Read("APPLICATION", "MISSING").has_value());
    // A key that exists only in another section is not found.
    EXPECT_FALSE(ini.Read("NOSECTION", "LANGUAGE").has_value());
}

TEST(IniFile, WriteChangesOneLineAndKeepsTheRest) {
    IniFile ini = IniFile::Parse("; kept comment\n"
                                 "[APPLICATION]\n"
                                 "VERSION={X}\n"
                                 "LANGUAGE=HUN\n"
                                 "UNKNOWN=kept\n"
                                 "\n"
                                 "[ACTIVE_AI]\n"
                                 "USE_ACTIVE_AI_1=NO\n");
    // The lower-case name finds LANGUAGE, and the line keeps the file's spelling of the key.
    ini.Write("APPLICATION", "language", "ENG");
    // A new key goes after the section's last key, ahead of the blank line that ends the section.
    ini.Write("APPLICATION", "COMPORT", "COM2");
    // A missing section is added at the end, with a blank line before it.
    ini.Write("PASSIVE_AI", "PASSIVE_AI_1_VISIBLE", "YES");
    // The section is matched regardless of case, so the key joins ACTIVE_AI rather than opening a
    // new section.
    ini.Write("active_ai", "USE_ACTIVE_AI_2", "NO");
    EXPECT_EQ(ini.Text(), "; kept comment\n"
                          "[APPLICATION]\n"
                          "VERSION={X}\n"
                          "LANGUAGE=ENG\n"
                          "UNKNOWN=kept\n"
                          "COMPORT=COM2\n"
                          "\n"
                          "[ACTIVE_AI]\n"
                          "USE_ACTIVE_AI_1=NO\n"
                          "USE_ACTIVE_AI_2=NO\n"
                          "\n"
                          "[PASSIVE_AI]\n"
                          "PASSIVE_AI_1_VISIBLE=YES\n");
}

TEST(IniFile, KeepsWindowsLineEndingsAndReadsWindows1250) {
    IniFile ini = IniFile::Parse("[APPLICATION]\r\nBANNER_FILENAME=C:\\k\xE9p.bmp\r\n");
    // The single Windows-1250 byte comes back as its two-byte UTF-8 form.
    EXPECT_EQ(ini.Read("APPLICATION", "BANNER_FILENAME"), "C:\\k\xC3\xA9p.bmp");
    ini.Write("APPLICATION", "LANGUAGE", "ENG");
    // The added line takes the file's CRLF ending, and Text returns the converted UTF-8 text, not
    // the original byte.
    EXPECT_EQ(ini.Text(),
              "[APPLICATION]\r\nBANNER_FILENAME=C:\\k\xC3\xA9p.bmp\r\nLANGUAGE=ENG\r\n");
}

TEST(IniFile, FindsValuesTheWayTheProfileFunctionsDo) {
    // A UTF-8 byte order mark before the first line, LF endings mixed with CRLF, and a line with
    // no "=" do not disturb the lookups.
    const IniFile ini = IniFile::Parse("\xEF\xBB\xBF; shipped settings\r\n"
                                       "[Application]\r\n"
                                       "  update_server_name =  http://a.example/update/  \r\n"
                                       "QUOTED=\"http://q.example/update/\"\r\n"
                                       "EMPTY=\r\n"
                                       "update_server_name=http://second.example/\r\n"
                                       "[CONNECTION]\n"
                                       "PROXY_SERVER=proxy\n"
                                       "no equals sign here\n");
    // value_or shows the fallback behaviour: a missing key or section gives the default, an empty
    // value gives "", and a repeated key gives its first value.
    EXPECT_EQ(ini.Read("APPLICATION", "UPDATE_SERVER_NAME").value_or("d"),
              "http://a.example/update/");
    EXPECT_EQ(ini.Read("APPLICATION", "QUOTED").value_or("d"), "http://q.example/update/");
    EXPECT_EQ(ini.Read("APPLICATION", "EMPTY").value_or("d"), "");
    EXPECT_EQ(ini.Read("APPLICATION", "MISSING").value_or("d"), "d");
    EXPECT_EQ(ini.Read("CONNECTION", "PROXY_SERVER").value_or("d"), "proxy");
    EXPECT_EQ(ini.Read("APPLICATION", "PROXY_SERVER").value_or("d"), "d");
    EXPECT_EQ(ini.Read("NOSECTION", "UPDATE_SERVER_NAME").value_or("d"), "d");
}

} // namespace
} // namespace th
