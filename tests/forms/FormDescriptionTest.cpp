// Form descriptions as the resources write them: the form line, control lines, keys, and the
// lines a form skips so that it still comes up.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "forms/FormDescription.h"

namespace {

// UTF-8, as the description files are, written as escapes for the native build.
#define TAB_NAME "\xe9\xab\x98\xe7\xba\xa7\xe9\x80\x89\xe6\x8b\xa9\xe5\xa4\xb9" "1"  // 高级选择夹1
#define EDIT_NAME "\xe7\xbc\x96\xe8\xbe\x91\xe6\xa1\x86" "2"                        // 编辑框2
#define FIRST_PAGE "\xe9\xa6\x96\xe9\xa1\xb5"                                      // 首页
#define SECOND_PAGE "\xe4\xb8\x8b\xe8\xbd\xbd"                                     // 下载

// A control line reads kind, name, parent with an optional :page, left, top, width, height, text
// and then keys. A parent of - means none, stored as empty with page -1. Lines may end in CRLF or
// LF, and a # line is skipped.
TEST(FormDescription, FormLineAndEveryFieldOfAControlLine) {
  const FormDescription form = ParseFormDescription(
      "# a comment line\r\n"
      "form \"Tessapic by:Someone\" 50 60 380 250\r\n"
      "tab " TAB_NAME " - 6 56 360 150 \"\" pages=" FIRST_PAGE "|" SECOND_PAGE "\r\n"
      "edit " EDIT_NAME " " TAB_NAME ":1 104 3 202 20 \"say \\\"hi\\\" a\\\\b\"\r\n"
      "label plain box -5 7 8 9 word\n");
  EXPECT_EQ(form.title, "Tessapic by:Someone");
  EXPECT_EQ(form.left, 50);
  EXPECT_EQ(form.top, 60);
  EXPECT_EQ(form.width, 380);
  EXPECT_EQ(form.height, 250);
  ASSERT_EQ(form.controls.size(), 3u);

  const ControlDescription& tab = form.controls[0];
  EXPECT_EQ(tab.kind, ControlKind::Tab);
  EXPECT_EQ(tab.name, TAB_NAME);
  EXPECT_EQ(tab.parent, "");
  EXPECT_EQ(tab.page, -1);
  EXPECT_EQ(tab.text, "");
  // pages= splits its value on | into one entry per page, kept in order.
  EXPECT_EQ(tab.pages, (std::vector<std::string>{FIRST_PAGE, SECOND_PAGE}));

  const ControlDescription& edit = form.controls[1];
  EXPECT_EQ(edit.kind, ControlKind::Edit);
  EXPECT_EQ(edit.name, EDIT_NAME);
  EXPECT_EQ(edit.parent, TAB_NAME);
  EXPECT_EQ(edit.page, 1);
  EXPECT_EQ(edit.left, 104);
  EXPECT_EQ(edit.top, 3);
  EXPECT_EQ(edit.width, 202);
  EXPECT_EQ(edit.height, 20);
  EXPECT_EQ(edit.text, "say \"hi\" a\\b");

  // A container without a page, and an unquoted text.
  const ControlDescription& label = form.controls[2];
  EXPECT_EQ(label.parent, "box");
  EXPECT_EQ(label.page, -1);
  EXPECT_EQ(label.left, -5);
  EXPECT_EQ(label.text, "word");
}

TEST(FormDescription, EveryKindWord) {
  const struct {
    const char* word;
    ControlKind kind;
  } kinds[] = {
      {"edit", ControlKind::Edit},
      {"label", ControlKind::Label},
      {"transparent-label", ControlKind::TransparentLabel},
      {"button", ControlKind::Button},
      {"tab", ControlKind::Tab},
      {"progress", ControlKind::Progress},
      {"picture", ControlKind::Picture},
      {"picture-button", ControlKind::PictureButton},
      {"shape", ControlKind::Shape},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.word);
    // The smallest full line: no parent, zero-length text and no keys.
    const FormDescription form = ParseFormDescription(std::string(k.word) + " c - 1 2 3 4 \"\"");
    ASSERT_EQ(form.controls.size(), 1u);
    EXPECT_EQ(form.controls[0].kind, k.kind);
  }
}

// What the keys set; every other field keeps its default.
struct Options {
  bool multiline = false;
  std::string picture;
  int backColour = -1;
  int rangeMin = 0, rangeMax = 100, position = 0;
  std::vector<std::string> pages;
  // Compares every field, so an unexpected change to any of them fails the case.
  bool operator==(const Options&) const = default;
};

// Lets gtest print an Options on failure instead of raw bytes.
void PrintTo(const Options& o, std::ostream* os) {
  *os << "multiline=" << o.multiline << " picture=" << o.picture << " back=" << std::hex
      << o.backColour << std::dec << " range=" << o.rangeMin << "," << o.rangeMax
      << " position=" << o.position << " pages=";
  for (const std::string& page : o.pages) *os << page << "|";
}

TEST(FormDescription, EveryKey) {
  // A single range number sets only the minimum, keeping the maximum at 100. back= swaps the byte
  // order, so 112233 becomes 0x332211. An unknown key is ignored.
  const struct {
    const char* keys;
    Options options;
  } cases[] = {
      {"", {}},
      {"multiline", {.multiline = true}},
      {"picture=main-badge", {.picture = "main-badge"}},
      // rrggbb in the description, 0x00BBGGRR in the program.
      {"back=ff0000", {.backColour = 0x0000ff}},
      {"back=112233", {.backColour = 0x332211}},
      {"back=f4f6f9", {.backColour = 0xf9f6f4}},
      {"range=5,60", {.rangeMin = 5, .rangeMax = 60}},
      {"range=7", {.rangeMin = 7}},
      {"position=50", {.position = 50}},
      {"pages=a|b|c", {.pages = {"a", "b", "c"}}},
      {"unknown=1", {}},
      {"range=0,100 position=50 multiline back=0000ff",
       {.multiline = true, .backColour = 0xff0000, .rangeMax = 100, .position = 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // The keys follow the empty quoted text, separated by a space.
    const FormDescription form =
        ParseFormDescription(std::string("picture p - 1 2 3 4 \"\" ") + c.keys);
    ASSERT_EQ(form.controls.size(), 1u);
    const ControlDescription& d = form.controls[0];
    // Built in Options' declaration order, which the positional braces depend on.
    EXPECT_EQ((Options{d.multiline, d.picture, d.backColour, d.rangeMin, d.rangeMax, d.position,
                       d.pages}),
              c.options);
  }
}

TEST(FormDescription, MalformedLinesAreSkippedAndTheRestStays) {
  // Each bad line is dropped on its own. A form line with three numbers leaves the title empty and
  // the width 0, and a # in the first column hides even a valid control line.
  const FormDescription form = ParseFormDescription(
      "form \"short\" 1 2 3\n"      // too few numbers: not a form line
      "window w - 1 2 3 4 \"\"\n"   // no such kind
      "button b - 1 2 3 4\n"        // no text
      "\n"
      "   \t\r\n"
      "#button hidden - 1 2 3 4 \"\"\n"
      "button kept - 1 2 3 4 \"ok\"\n");
  EXPECT_EQ(form.title, "");
  EXPECT_EQ(form.width, 0);
  // Only the final line survives, with its quoted text unwrapped.
  ASSERT_EQ(form.controls.size(), 1u);
  EXPECT_EQ(form.controls[0].name, "kept");
  EXPECT_EQ(form.controls[0].text, "ok");
}

}  // namespace
