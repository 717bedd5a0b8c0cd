// XML documents: build, write, read back; malformed input as a status.

#include <gtest/gtest.h>

#include "platform/xml/xml.h"

namespace {

using platform::XmlDocument;

// Builds, writes and parses small XML documents and compares what the nodes report. Accepted text
// has to read the same after saving, and refused text has to give a failed status with a message.
// Lookups for things that are absent are answered with an empty optional or a node that tests
// false, so callers check before they use them.
TEST(XmlTest, BuiltDocumentRoundTripsThroughIndentedText) {
  XmlDocument doc;
  auto root = doc.CreateRoot("gen");
  auto a = root.AppendChild("instance");
  a.SetAttribute("id", "7");
  a.SetAttribute("locked", "false");
  a.SetAttribute("state", "1");
  root.AppendChild("lifes").SetText("3");
  std::string text = doc.ToString();
  EXPECT_EQ(text.find("<?xml"), std::string::npos) << "no declaration";
  EXPECT_NE(text.find("\n"), std::string::npos) << "one element per line";

  XmlDocument back;
  ASSERT_TRUE(back.Parse(text).ok());
  auto r = back.Root();
  EXPECT_EQ(r.Name(), "gen");
  auto instances = r.Children("instance");
  // Stops the test here on a wrong count, because the next lines index the first element.
  ASSERT_EQ(instances.size(), 1u);
  EXPECT_EQ(instances[0].Attribute("id").value(), "7");
  EXPECT_EQ(instances[0].AttributeNames(), (std::vector<std::string>{"id", "locked", "state"}));
  EXPECT_FALSE(instances[0].Attribute("y").has_value());
  EXPECT_EQ(r.Child("lifes").Text(), "3");
  EXPECT_FALSE(r.Child("missing"));
  // The line breaks and indentation written between elements do not count as children.
  EXPECT_EQ(r.Children().size(), 2u);
}

TEST(XmlTest, AnyWellFormedLayoutReadsTheSame) {
  XmlDocument doc;
  ASSERT_TRUE(doc.Parse("<gen><instance state=\"True\"   id=\"2\"/><lifes>2</lifes></gen>").ok());
  EXPECT_EQ(doc.Root().Child("instance").Attribute("id").value(), "2");
}

TEST(XmlTest, MalformedInputComesBackAsAStatus) {
  for (const char* bad : {"", "<gen>", "<gen><lifes>3</gen>", "not xml at all", "<a b=\"1\" b=\"2\"/>"}) {
    XmlDocument doc;
    platform::Status s = doc.Parse(bad);
    EXPECT_FALSE(s.ok()) << bad;
    EXPECT_FALSE(s.message().empty());
    // A failed parse leaves no partial tree behind: even <gen> with its end missing has no root.
    EXPECT_FALSE(doc.Root()) << bad;
  }
}

TEST(XmlTest, CharactersXmlDoesNotAllowAreRefused) {
  // References and raw control characters, in text and attributes. Leading zeros still mean 0,
  // 1114112 is 0x110000, one past the last code point, and the twenty digit number exceeds 64
  // bits, so a parser that wrapped could land on an allowed character.
  for (const char* bad : {"<gen>a&#0;b</gen>", "<gen a=\"&#x0;\"/>", "<gen>&#00000;</gen>", "<gen>&#1;</gen>",
                          "<gen>&#xFFFE;</gen>", "<gen>&#xD800;</gen>", "<gen>&#1114112;</gen>",
                          "<gen>&#99999999999999999999;</gen>", "<gen>a\x01b</gen>", "<gen a=\"\x1f\"/>"}) {
    XmlDocument doc;
    platform::Status s = doc.Parse(bad);
    EXPECT_FALSE(s.ok()) << bad;
    EXPECT_NE(s.message().find("not allow"), std::string::npos) << s.message();
  }
  XmlDocument ok;
  // The allowed edges: tab, line feed, carriage return, space, the last code point before the
  // surrogates and the highest one.
  EXPECT_TRUE(ok.Parse("<gen a=\"&#9;&#10;&#13;&#x10FFFF;\">&#32;&#xD7FF;</gen>").ok());
}

TEST(XmlTest, ATextSavesBackAsItWasRead) {
  // Line breaks, carriage returns and texts of blanks alone.
  for (const char* text : {"<gen>a&#13;b</gen>", "<gen>&#13;&#10;</gen>", "<gen> </gen>", "<gen>&#32;</gen>",
                           "<gen><a/>&#10;<b/></gen>", "<gen a=\"x&#13;y\"/>"}) {
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(text).ok()) << text;
    std::string saved = doc.ToString();
    XmlDocument again;
    ASSERT_TRUE(again.Parse(saved).ok()) << saved;
    // XML parsers turn a raw carriage return into a line feed, so saving has to write it as a
    // reference. Otherwise the second text would differ from the first.
    EXPECT_EQ(again.ToString(), saved) << text;
    EXPECT_EQ(again.Root().Text(), doc.Root().Text()) << text;
  }
}

TEST(XmlTest, ExternalEntitiesAreNotResolved) {
  XmlDocument doc;
  const char* text =
      "<!DOCTYPE gen [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><gen><lifes>&x;</lifes></gen>";
  // Either outcome passes: the document is refused, or it parses without the content of the named
  // file, which has the word root in it on Unix systems.
  if (doc.Parse(text).ok()) {
    EXPECT_EQ(doc.Root().Child("lifes").Text().find("root"), std::string::npos);
  }
}

}  // namespace
