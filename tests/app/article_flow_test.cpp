// An article address typed into the main window: the page fetched and its pictures counted.
#include "tests/app/article_flow_fixture.h"

namespace article_flow {
namespace {

TEST_F(ArticleFlowTest, FindsEverySourceAttributeOfTheFirstPart) {
  const struct {
    const char* what;
    std::vector<std::string> parts;
    std::vector<Text> expected;
  } table[] = {
      {"escaped double quotes, then single-quoted SRC, in order",
       {"<img src=\\\"http://h/a.jpg\\\"><IMG SRC='http://h/b.png'>"},
       {"http://h/a.jpg", "http://h/b.png"}},
      {"spaces around the equals sign and data-src",
       {"<img src = \\\"x.jpg\\\" ><img data-src=\\\"d.jpg\\\">"}, {"x.jpg", "d.jpg"}},
      {"repeats are kept", {"<img src=\\\"r.jpg\\\"><img src=\\\"r.jpg\\\">"}, {"r.jpg", "r.jpg"}},
      {"an empty src counts", {"<img src=\\\"\\\">"}, {""}},
      {"spaces and backslashes leave the address", {"<img src=\\\"a b\\\\c.jpg\\\">"}, {"abc.jpg"}},
      {"a single quote inside ends the capture", {"<img src=\\\"it's.jpg\\\">"}, {"it"}},
      {"only the first part is read",
       {"<img src=\\\"one.jpg\\\">", "<img src=\\\"two.jpg\\\">"}, {"one.jpg"}},
      {"escapes of the record are decoded first", {"<img src=\\u0022u.jpg\\u0022>\\n"}, {"u.jpg"}},
      {"no picture", {"<p>text only</p>"}, {}},
  };
  // Each row serves its own numbered article, from ac101 on, so no earlier answer is reused.
  int n = 100;
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    Type(ServeArticle(++n, row.parts));
    EXPECT_EQ(*ImageAddressList, row.expected);
    // Typing the address alone fetches the page and fills the list. The label then shows the
    // list's size and the start button is left enabled.
    EXPECT_EQ((*form_)["标签3"].GetText(), "发现图片" + std::to_string(row.expected.size()));
    EXPECT_FALSE((*form_)["按钮2"].IsDisabled());
  }
}

TEST_F(ArticleFlowTest, PagesWithoutAUsableRecordCountZero) {
  // ac201 has no record, ac202 has a record that is not JSON, and ac203 holds two full pages one
  // after the other.
  server_.Serve("/www.artisite.example/a/ac201", Answer::Ok("<html>no record here</html>"));
  server_.Serve("/www.artisite.example/a/ac202",
                Answer::Ok("<script>window.articleInfo = not json at all;</script>"));
  server_.Serve("/www.artisite.example/a/ac203",
                Answer::Ok(ArticlePage({"<img src=\\\"first.jpg\\\">"}) +
                           ArticlePage({"<img src=\\\"second.jpg\\\">"})));
  const struct { std::string address; size_t count; } table[] = {
      {Article(201), 0},
      {Article(202), 0},
      {"http://127.0.0.1:1/www.artisite.example/a/ac204", 0},  // nobody listens there
      {Article(203), 1},                                        // two records: the first one
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.address);
    // The list is seeded with "stale" so that a count of 0 shows it was cleared rather than left
    // alone.
    ImageAddressList->assign({"stale"});
    Type(row.address);
    EXPECT_EQ(ImageAddressList->size(), row.count);
    EXPECT_EQ((*form_)["标签3"].GetText(), "发现图片" + std::to_string(row.count));
  }
  // The last row leaves the list that the first of ac203's two records produced.
  EXPECT_EQ(ImageAddressList->front(), "first.jpg");
}

// Traditional characters whose code page 936 form ends in the byte 5C, as a backslash does:
// 運 (UTF-8 E9 81 8B, DF 5C) and 誠 (E8 AA A0, D5 5C). They must not escape anything in the record.
TEST_F(ArticleFlowTest, CharactersEndingInABackslashByteKeepTheRecord) {
  const struct {
    const char* what;
    std::string record;
    std::vector<Text> expected;
  } table[] = {
      {"a title before the parts",
       "{\"title\":\"\xE5\xA5\xBD\xE9\x81\x8B\",\"parts\":[{\"content\":"
       "\"<img src=\\\"t.jpg\\\">\"}]}",
       {"t.jpg"}},
      {"before an escaped quote in the body",
       "{\"parts\":[{\"content\":\"\xE8\xAA\xA0\\\"<img src=\\\"a.jpg\\\">"
       "<img src=\\\"b.jpg\\\">\"}]}",
       {"a.jpg", "b.jpg"}},
  };
  // Rows use ac401 and ac402, apart from the numbers of the earlier tables.
  int n = 400;
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    const std::string path = "/www.artisite.example/a/ac" + std::to_string(++n);
    // The page is just the script and its record, without the surrounding HTML of ArticlePage.
    server_.Serve(path, Answer::Ok("<script>window.articleInfo = " + row.record + ";</script>"));
    Type(server_.Address(path));
    EXPECT_EQ(*ImageAddressList, row.expected);
  }
}

}  // namespace
}  // namespace article_flow
