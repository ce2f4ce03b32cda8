// The tag text reader: a small animation-list-like reader over hand-written files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "course/text/parse_file.h"
#include "tests/support/temp_dir.h"

namespace {

using course::cParseFile;

// Records every tag it is offered as "name=text" and reads <a> and <list> itself.
class Recorder : public cParseFile {
public:
    std::vector<std::string> seen;
    bool acceptA = true;
    bool onTag(const std::string& name) override {
        if (name == "a" && acceptA) {
            std::string text;
            readContent(text);
            seen.push_back("a=" + text);
            return true;
        }
        if (name == "list") {
            forEachChild("anim", [this] {
                std::string text;
                readContent(text);
                seen.push_back("anim=" + text);
            });
            return true;
        }
        seen.push_back(name);
        return false;
    }
};

std::vector<std::string> readFile(const std::string& body, bool acceptA = true) {
    testsupport::TempDir dir;
    const auto path = dir.file("t.txt");
    std::ofstream(path, std::ios::binary) << body;
    Recorder r;
    r.acceptA = acceptA;
    EXPECT_TRUE(r.load(path.string()));
    return r.seen;
}

TEST(ParseFile, LoadsTheTagsAsTheyCome) {
    struct Case {
        const char* body;
        std::vector<std::string> seen;
    };
    const std::vector<Case> cases = {
        {"", {}},
        // Tabs and line breaks vanish, inside texts too.
        {"<b>\n\t<a>1</a>\r\n</b>", {"b", "a=1"}},
        {"<a>two words</a>", {"a=two words"}},
        {"<a>two\twords</a>", {"a=twowords"}},
        // A closing tag's name is never compared.
        {"<a>x</b><a>y</a>", {"a=x", "a=y"}},
        // A name runs to ">", spaces included.
        {"<a b>z</a>", {"a b"}},
        // Text outside any element is stepped over.
        {"junk<a>q</a>junk", {"a=q"}},
        // A leaf read with readContent leaves the walk behind its closing tag; a sibling of
        // another name is skipped with its texts, its children only offered to onTag.
        {"<list><anim>1</anim><tran><anim>9</anim>t</tran><anim>2</anim></list><a>end</a>",
         {"anim=1", "anim", "anim=2", "a=end"}},
    };
    for (const Case& c : cases) EXPECT_EQ(readFile(c.body), c.seen) << c.body;
}

TEST(ParseFile, ChildrenOfARejectedElementStillReachTheReader) {
    EXPECT_EQ(readFile("<a><c>1</c></a>", false), (std::vector<std::string>{"a", "c"}));
}

TEST(ParseFile, LongNamesAndTextsAreCutAndUnclosedElementsEndAtTheText) {
    const std::string longText(400, 'x');
    const auto seen = readFile("<a>" + longText + "</a>");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "a=" + std::string(cParseFile::kMaxText, 'x'));
    // Elements never closed: every walk stops at the end of the text.
    EXPECT_EQ(readFile("<a>open"), (std::vector<std::string>{"a=open"}));
    EXPECT_EQ(readFile("<list><anim>1"), (std::vector<std::string>{"anim=1"}));
    EXPECT_EQ(readFile("<q><r>"), (std::vector<std::string>{"q", "r"}));
}

TEST(ParseFile, DeepNestingEndsWithoutRecursingFurther) {
    std::string deep;
    for (int k = 0; k < 100000; ++k) deep += "<b>";
    deep += "<a>deep</a>";
    for (int k = 0; k < 100000; ++k) deep += "</b>";
    deep += "<a>after</a>";
    const auto seen = readFile(deep);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "a=after");
}

TEST(ParseFile, AMissingFileIsRefused) {
    Recorder r;
    EXPECT_FALSE(r.load("/nonexistent/folder/file.txt"));
    EXPECT_TRUE(r.seen.empty());
}

}  // namespace
