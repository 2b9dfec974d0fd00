// Builds the shipped floss tables (.CLR) at build time.
//
//   make_floss_tables scheme <scheme.xml> <out.CLR> <company> <table name> [--dmc]
//   make_floss_tables empty <out.CLR> <company> <table name>
//
// A scheme is a thread maker's colour list in the simple XML form
//   <flossScheme><title>..</title>
//     <floss><name>310</name><description>Black</description>
//            <color><red>0</red><green>0</green><blue>0</blue></color></floss> ...
//   </flossScheme>
// Each floss becomes one record: the name as the color number (normalised as the program stores
// typed numbers, cut to 7 characters), the description as the long and the short name (cut to
// 40 and 15 characters), the colour, family and item 0. With --dmc the table is the DMC table
// itself and each color is its own DMC equivalent; otherwise the equivalent stays blank.
// Text is converted to Windows-1252, characters outside it to their nearest plain form; one
// that has none is left out (and reported) rather than shown as "?". The records are written in
// color-number order, as the program writes its tables.
#include <cctype>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "colorkey/FlossTableFile.h"
#include "platform/FileIO.h"
#include "platform/FixedText.h"

namespace {

using gmh::FlossEntry;
using gmh::FlossTableHeader;

// --- a small XML reader: elements, text, entities, comments, CDATA; attributes are skipped ---

struct XmlElement {
    std::string name;
    std::string text; // the element's own character data, entities decoded
    std::vector<XmlElement> children;

    // Looks at direct children only and returns the first match. The pointer leads into this
    // element's own vector, so it is good only while the element lives unchanged.
    const XmlElement* child(std::string_view n) const
    {
        for (const auto& c : children)
            if (c.name == n)
                return &c;
        return nullptr;
    }
};

// A recursive descent over one text with a single cursor, pos_. Each helper starts at the cursor
// and leaves it just past what it read, and each error goes through fail() as an exception. The
// text is viewed, not copied, so it must outlive the reader; the elements returned own their
// strings.
class XmlReader {
public:
    explicit XmlReader(std::string_view s) : s_(s) {}

    // Works once per reader, because the cursor is not set back to the start.
    XmlElement document()
    {
        skipMisc();
        XmlElement root = element(0);
        skipMisc();
        if (pos_ != s_.size())
            fail("text after the document element");
        return root;
    }

private:
    [[noreturn]] void fail(const std::string& what) const
    {
        size_t line = 1;
        for (size_t i = 0; i < pos_ && i < s_.size(); ++i)
            line += s_[i] == '\n';
        throw std::runtime_error("line " + std::to_string(line) + ": " + what);
    }

    // substr shortens the piece near the end of the text, so a longer prefix compares unequal
    // there instead of reading beyond the end.
    bool startsWith(std::string_view p) const { return s_.substr(pos_, p.size()) == p; }

    void skipPast(std::string_view end)
    {
        // The cursor moves only when the end is found, so an error names the line where the
        // unterminated part begins.
        const size_t at = s_.find(end, pos_);
        if (at == std::string_view::npos)
            fail("missing \"" + std::string(end) + "\"");
        pos_ = at + end.size();
    }

    void skipSpace()
    {
        // isspace is undefined for negative values, which UTF-8 bytes above 127 are where char is
        // signed; hence the cast.
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
    }

    // Declaration, processing instructions, comments and the document type before and after
    // the document element.
    void skipMisc()
    {
        for (;;) {
            skipSpace();
            if (startsWith("<?"))
                skipPast("?>");
            else if (startsWith("<!--"))
                skipPast("-->");
            else if (startsWith("<!DOCTYPE"))
                skipDoctype();
            else
                return;
        }
    }

    void skipDoctype()
    {
        // A '>' inside the square brackets belongs to an inner declaration. In <!DOCTYPE a
        // [<!ELEMENT b ANY>]> the first '>' is met at depth 1 and passed over, the last at depth 0
        // and ends it.
        int brackets = 0;
        for (; pos_ < s_.size(); ++pos_) {
            const char c = s_[pos_];
            if (c == '[')
                ++brackets;
            else if (c == ']')
                --brackets;
            else if (c == '>' && brackets <= 0) {
                ++pos_;
                return;
            }
        }
        fail("unterminated document type");
    }

    std::string name()
    {
        const size_t start = pos_;
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (std::isspace(static_cast<unsigned char>(c)) || c == '>' || c == '/' || c == '=')
                break;
            ++pos_;
        }
        if (pos_ == start)
            fail("a name is missing");
        return std::string(s_.substr(start, pos_ - start));
    }

    void skipAttributes()
    {
        for (;;) {
            skipSpace();
            if (pos_ >= s_.size())
                fail("unterminated tag");
            // The end of the tag is left unread, because element() must still tell "/>" from ">".
            if (s_[pos_] == '>' || s_[pos_] == '/')
                return;
            name();
            skipSpace();
            if (pos_ >= s_.size() || s_[pos_] != '=')
                fail("attribute without value");
            ++pos_;
            skipSpace();
            if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\''))
                fail("attribute value without quotes");
            const char quote = s_[pos_++];
            // Searching for the same quote mark lets the value hold '>', '/' or the other kind of
            // quote.
            skipPast(std::string_view(&quote, 1));
        }
    }

    void entity(std::string& out)
    {
        // The cursor is on the '&'. For "&#233;" the ';' lies 5 further on, ref is "#233" and
        // digits "233", and the character U+00E9 is appended as UTF-8. The limit of 12 turns a
        // bare '&' with a distant ';' into an error.
        const size_t end = s_.find(';', pos_);
        if (end == std::string_view::npos || end - pos_ > 12)
            fail("bad entity reference");
        const std::string_view ref = s_.substr(pos_ + 1, end - pos_ - 1);
        if (ref == "amp") out += '&';
        else if (ref == "lt") out += '<';
        else if (ref == "gt") out += '>';
        else if (ref == "quot") out += '"';
        else if (ref == "apos") out += '\'';
        else if (ref.size() > 1 && ref[0] == '#') {
            const bool hex = ref[1] == 'x' || ref[1] == 'X';
            const std::string digits(ref.substr(hex ? 2 : 1));
            char* stop = nullptr;
            const unsigned long c = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
            // *stop catches trailing characters that are not digits. Refusing zero also keeps a
            // reference from producing the '\0' by which fieldText finds unconvertible characters.
            if (digits.empty() || *stop != '\0' || c == 0 || c > 0x10FFFF)
                fail("bad character reference");
            gmh::AppendUtf8(out, static_cast<char32_t>(c));
        } else {
            fail("unknown entity &" + std::string(ref) + ";");
        }
        pos_ = end + 1;
    }

    XmlElement element(int depth)
    {
        // The root is at depth 0, so 33 levels are accepted and the next one throws, which bounds
        // the recursion.
        if (depth > 32)
            fail("elements nested too deeply");
        if (!startsWith("<"))
            fail("an element is expected");
        ++pos_;
        XmlElement e;
        e.name = name();
        skipAttributes();
        if (startsWith("/>")) {
            pos_ += 2;
            return e;
        }
        ++pos_; // '>'
        for (;;) {
            if (pos_ >= s_.size())
                fail("element <" + e.name + "> is not closed");
            if (startsWith("</")) {
                pos_ += 2;
                if (name() != e.name)
                    fail("closing tag does not match <" + e.name + ">");
                skipSpace();
                if (!startsWith(">"))
                    fail("unterminated closing tag");
                ++pos_;
                return e;
            }
            // Comments, CDATA and processing instructions must be tested before the plain "<"
            // below, which would take them for child elements.
            if (startsWith("<!--")) {
                skipPast("-->");
            } else if (startsWith("<![CDATA[")) {
                // Nine is the length of "<![CDATA[". The content is copied undecoded, so an
                // "&amp;" in it stays five characters.
                pos_ += 9;
                const size_t end = s_.find("]]>", pos_);
                if (end == std::string_view::npos)
                    fail("unterminated CDATA section");
                e.text += s_.substr(pos_, end - pos_);
                pos_ = end + 3;
            } else if (startsWith("<?")) {
                skipPast("?>");
            } else if (startsWith("<")) {
                e.children.push_back(element(depth + 1));
            } else if (s_[pos_] == '&') {
                entity(e.text);
            } else {
                // Bytes are copied singly, which keeps multi-byte UTF-8 characters whole. Text on
                // both sides of a child is joined: <a>x<b/>y</a> gives "xy".
                e.text += s_[pos_++];
            }
        }
    }

    std::string_view s_;
    size_t pos_ = 0;
};

// --- scheme to table ---

std::string collapseSpace(std::string_view s)
{
    std::string out;
    bool space = false;
    for (const char c : s) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // A space is only noted here and written before the next visible character, so none is
            // left at either end: "  Dark \n Red " becomes "Dark Red".
            space = !out.empty();
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// Windows-1252 text of a scheme field; characters without a single-byte form are dropped.
std::string fieldText(const XmlElement& floss, std::string_view field, bool required)
{
    // Required means that the element must exist; one that is present but empty passes and gives
    // an empty text.
    const XmlElement* e = floss.child(field);
    if (!e) {
        if (required)
            throw std::runtime_error("a <floss> has no <" + std::string(field) + ">");
        return {};
    }
    const std::string utf8 = collapseSpace(e->text);
    // '\0' as the replacement marks the characters that were lost, so they can be found, reported
    // and erased below.
    std::string text = gmh::Utf8ToCp1252(utf8, '\0');
    if (text.find('\0') != std::string::npos) {
        std::erase(text, '\0');
        std::cerr << "make_floss_tables: left out characters without a Windows-1252 form in \"" << utf8 << "\"\n";
    }
    return text;
}

int16_t component(const XmlElement& color, std::string_view name)
{
    const XmlElement* e = color.child(name);
    const std::string text = e ? collapseSpace(e->text) : std::string();
    char* stop = nullptr;
    const long v = std::strtol(text.c_str(), &stop, 10);
    // A missing element leaves text empty and fails here like a malformed one. A number too large
    // for long comes back as the limit of long, so the range test rejects it too.
    if (text.empty() || *stop != '\0' || v < 0 || v > 255)
        throw std::runtime_error("<" + std::string(name) + "> is not a number from 0 to 255: \"" + text + "\"");
    return static_cast<int16_t>(v);
}

// The company must already be in Windows-1252, as it is stored unconverted; tableHeader, by
// contrast, takes UTF-8 and converts it itself.
FlossEntry entryFromScheme(const XmlElement& floss, std::string_view company, bool isDmc)
{
    FlossEntry e;
    std::string number = fieldText(floss, "name", true);
    // Normalising comes before the number is cut to its field, so the cut applies to the stored
    // form.
    gmh::NormaliseFlossNumber(number);
    const std::string name = fieldText(floss, "description", false);
    gmh::StringToFixedBytes(e.Company, company);
    gmh::StringToFixedBytes(e.Number, number);
    gmh::StringToFixedBytes(e.LongName, name);
    gmh::StringToFixedBytes(e.ShortName, name);
    const XmlElement* color = floss.child("color");
    if (!color)
        throw std::runtime_error("a <floss> has no <color>");
    e.Red = component(*color, "red");
    e.Green = component(*color, "green");
    e.Blue = component(*color, "blue");
    if (isDmc)
        gmh::StringToFixedBytes(e.DMCEquiv, gmh::Trim(number));
    return e;
}

FlossTableHeader tableHeader(std::string_view company, std::string_view tableName)
{
    FlossTableHeader h;
    h.Version = gmh::kFlossVersionWritten;
    gmh::StringToFixedBytes(h.Company, gmh::Utf8ToCp1252(company));
    gmh::StringToFixedBytes(h.TableName, gmh::Utf8ToCp1252(tableName));
    return h;
}

void writeTable(const std::filesystem::path& out, FlossTableHeader header, const std::vector<FlossEntry>& entries)
{
    // The index is given its full size before the sort fills it; the entries themselves stay in
    // scheme order.
    std::vector<int32_t> order(entries.size());
    gmh::SortFlossIndex(entries, false, order);
    // Three entries give 2 and an empty table gives -1. The cast comes before the subtraction
    // because an unsigned 0 minus 1 would wrap around.
    header.LastIndex = static_cast<int32_t>(entries.size()) - 1;
    const std::vector<uint8_t> bytes = gmh::SerializeFlossTable(header, entries, order);
    if (out.has_parent_path())
        std::filesystem::create_directories(out.parent_path());
    gmh::WriteFileAtomically(out, bytes);
}

int usage()
{
    std::cerr << "usage: make_floss_tables scheme <scheme.xml> <out.CLR> <company> <table name> [--dmc]\n"
                 "       make_floss_tables empty <out.CLR> <company> <table name>\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // The exit code is 0 when a table was written, 1 when an exception ended the work and 2 for
    // wrong arguments, so a build step can tell failure from success.
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 4 && args[0] == "empty") {
            writeTable(args[1], tableHeader(args[2], args[3]), {});
            return 0;
        }
        // A sixth argument other than --dmc falls through to the usage text, which is why a count
        // of 6 alone can mean --dmc further down.
        if ((args.size() == 5 || (args.size() == 6 && args[5] == "--dmc")) && args[0] == "scheme") {
            const auto bytes = gmh::ReadWholeFile(args[1]);
            // Kept in a named variable because the reader only views it.
            const std::string xml(bytes.begin(), bytes.end());
            const XmlElement root = XmlReader(xml).document();
            if (root.name != "flossScheme")
                throw std::runtime_error("the document element is <" + root.name + ">, not <flossScheme>");
            const std::string company = gmh::Utf8ToCp1252(args[3]);
            std::vector<FlossEntry> entries;
            // Other direct children, such as the title, are passed over. One bad floss throws
            // before writeTable is reached, so an existing output file is then left as it was.
            for (const XmlElement& floss : root.children)
                if (floss.name == "floss")
                    entries.push_back(entryFromScheme(floss, company, args.size() == 6));
            // A scheme without colours is an error; a table with no entries has to be requested
            // with the empty command.
            if (entries.empty())
                throw std::runtime_error("the scheme holds no <floss>");
            writeTable(args[2], tableHeader(args[3], args[4]), entries);
            return 0;
        }
        return usage();
    } catch (const std::exception& e) {
        // The second argument is the scheme's path for one command and the output path for the
        // other, so the message names the file concerned.
        std::cerr << "make_floss_tables: " << (args.size() > 1 ? args[1] + ": " : "") << e.what() << '\n';
        return 1;
    }
}
