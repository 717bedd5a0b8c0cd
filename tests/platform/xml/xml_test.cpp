// XML documents: build, write, read back; malformed input as a status.

#include "platform/xml/xml.h"

#include <gtest/gtest.h>

#include "platform/xml/xml_writer.h"

namespace {

using platform::XmlDocument;

// Saves a built tree and parses it into a second document, so a writer and a reader that disagree
// show up. The attribute names are compared as an ordered list; id, locked, state is both the
// order of setting and the alphabetical one.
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
  // An assert rather than an expect: the lines below index instances[0], which would be out of
  // range if the list came back empty.
  ASSERT_EQ(instances.size(), 1u);
  EXPECT_EQ(instances[0].Attribute("id").value(), "7");
  EXPECT_EQ(instances[0].AttributeNames(), (std::vector<std::string>{"id", "locked", "state"}));
  EXPECT_FALSE(instances[0].Attribute("y").has_value());
  EXPECT_EQ(r.Child("lifes").Text(), "3");
  // A child that isn't there comes back as a handle that tests false, so callers can look up
  // optional elements without checking first.
  EXPECT_FALSE(r.Child("missing"));
  // Without a name, Children counts every child element, here the instance and the lifes.
  EXPECT_EQ(r.Children().size(), 2u);
}

TEST(XmlTest, AnyWellFormedLayoutReadsTheSame) {
  XmlDocument doc;
  // Differs from what ToString writes: no line breaks, a run of spaces between attributes, and
  // state before id.
  ASSERT_TRUE(doc.Parse("<gen><instance state=\"True\"   id=\"2\"/><lifes>2</lifes></gen>").ok());
  EXPECT_EQ(doc.Root().Child("instance").Attribute("id").value(), "2");
}

TEST(XmlTest, MalformedInputComesBackAsAStatus) {
  // In turn: empty input, an element left open, an end tag that closes the wrong element, plain
  // text, and one attribute given twice.
  for (const char* bad : {"", "<gen>", "<gen><lifes>3</gen>", "not xml at all", "<a b=\"1\" b=\"2\"/>"}) {
    XmlDocument doc;
    platform::Status s = doc.Parse(bad);
    EXPECT_FALSE(s.ok()) << bad;
    EXPECT_FALSE(s.message().empty());
    // A failed parse leaves no root, so a caller that ignores the status can't work on a half-read
    // tree.
    EXPECT_FALSE(doc.Root()) << bad;
  }
}

TEST(XmlTest, AReferenceToNoCharacterIsRefused) {
  // Zero is refused in decimal, in hex and with leading zeros. 1114112 is 0x110000, one past the
  // last code point 0x10FFFF. The twenty-digit number is larger than 64 bits can hold, so a value
  // that wrapped while being read could pass for a valid one. The last case is refused even though
  // it stands inside a comment.
  for (const char* bad :
       {"<gen>a&#0;b</gen>", "<gen a=\"&#x0;\"/>", "<gen>&#00000;</gen>", "<gen>&#1114112;</gen>",
        "<gen>&#99999999999999999999;</gen>", "<gen><!-- &#0; --></gen>"}) {
    XmlDocument doc;
    platform::Status s = doc.Parse(bad);
    EXPECT_FALSE(s.ok()) << bad;
    EXPECT_NE(s.message().find("a reference to no character"), std::string::npos) << s.message();
  }
  XmlDocument ok;
  // The accepted neighbours of the refused values: tab, line feed, carriage return, the very last
  // code point, and U+D7FF, the last one before the surrogates. The final reference has no
  // semicolon and is accepted too.
  EXPECT_TRUE(ok.Parse("<gen a=\"&#9;&#10;&#13;&#x10FFFF;\">&#32;&#xD7FF;&#10</gen>").ok());
}

TEST(XmlTest, ACarriageReturnInATextSavesBackAsItself) {
  // An XML reader turns a raw carriage return into a line feed, and a raw CR LF pair into a single
  // line feed. The character therefore survives a save only if it is written as a reference again,
  // both in text and in attribute values.
  for (const char* text : {"<gen>a&#13;b</gen>", "<gen>&#13;&#10;x</gen>", "<gen a=\"x&#13;y\"/>"}) {
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(text).ok()) << text;
    std::string saved = doc.ToString();
    XmlDocument again;
    ASSERT_TRUE(again.Parse(saved).ok()) << saved;
    // Equal output shows that saving is stable; the two checks below compare the values with the
    // first parse, which catches a character lost on the first save. Where a case has no attribute
    // a, both sides are empty and match.
    EXPECT_EQ(again.ToString(), saved) << text;
    EXPECT_EQ(again.Root().Text(), doc.Root().Text()) << text;
    EXPECT_EQ(again.Root().Attribute("a"), doc.Root().Attribute("a")) << text;
  }
}

TEST(XmlTest, ARepeatedAttributeIsRefusedOnAnyElementAndOnlyThen) {
  struct Case {
    const char* text;
    bool ok;
  };
  // Names have to be unique within one element only, so two instances may each carry an id. The
  // refused cases put the repeat on the root, on a deeply nested element and after several
  // siblings, each time with another attribute in between, so comparing neighbours alone would
  // miss it.
  const Case cases[] = {
      {"<gen><instance id=\"1\" x=\"0\"/><lifes>3</lifes></gen>", true},
      // Names alike in first and last letter and length, yet different.
      {"<gen><instance a1b=\"1\" a2b=\"2\" a3b=\"3\"/></gen>", true},
      {"<gen><instance id=\"1\"/><instance id=\"1\"/></gen>", true},
      {"<gen id=\"1\" x=\"2\" id=\"3\"><lifes>3</lifes></gen>", false},
      {"<gen><a><b/><c><d k=\"1\" j=\"2\" k=\"3\"/></c></a><lifes>3</lifes></gen>", false},
      {"<gen><a/><b/><instance a1b=\"1\" a2b=\"2\" a1b=\"3\"/></gen>", false},
  };
  for (const Case& c : cases) {
    XmlDocument doc;
    platform::Status s = doc.Parse(c.text);
    EXPECT_EQ(s.ok(), c.ok) << c.text << ": " << s.message();
    if (!c.ok) {
      EXPECT_NE(s.message().find("appears twice"), std::string::npos) << s.message();
    }
  }
}

TEST(XmlTest, ExternalEntitiesAreNotResolved) {
  XmlDocument doc;
  const char* text =
      "<!DOCTYPE gen [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><gen><lifes>&x;</lifes></gen>";
  // Refusing the document and parsing it are both accepted. If it parses, the entity must not have
  // been replaced by the file's content, in which the word root would be expected.
  if (doc.Parse(text).ok()) {
    EXPECT_EQ(doc.Root().Child("lifes").Text().find("root"), std::string::npos);
  }
}

TEST(XmlTest, TheWriterLaysOutTextAsTheDocumentDoesAndEscapesValues) {
  // Holds the markup characters, both kinds of quote, and the line feed, tab and carriage return
  // that a reader would turn into spaces if they stood raw in an attribute.
  const std::string awkward = "a<b>&\"c\"\n\t\r'd'";
  XmlDocument doc;
  auto root = doc.CreateRoot("gen");
  auto a = root.AppendChild("instance");
  a.SetAttribute("id", "7");
  a.SetAttribute("note", "x");
  auto group = root.AppendChild("group");
  group.AppendChild("leaf").SetAttribute("k", "v");
  group.AppendChild("empty");
  root.AppendChild("lifes").SetText("3");

  // Repeats the tree above call by call. It covers an element with attributes only, one with
  // children, one with nothing and one with text, as each is laid out differently.
  platform::XmlWriter w;
  w.Open("gen");
  w.Open("instance");
  w.Attribute("id", "7");
  w.Attribute("note", "x");
  w.Close();
  w.Open("group");
  w.Open("leaf");
  w.Attribute("k", "v");
  w.Close();
  w.Open("empty");
  w.Close();
  w.Close();
  w.Open("lifes");
  w.Text("3");
  w.Close();
  // Take hands over the text and leaves the writer empty, so the same writer starts a new document
  // below.
  EXPECT_EQ(w.Take(), doc.ToString());

  w.Open("n");
  w.Attribute("i", -12);
  w.FloatAttribute("f", 0.1f);
  w.FloatAttribute("g", 1e-5f);
  w.Attribute("s", "x");
  // The element was never closed by the test; Take ends it. The floats come out as short texts,
  // 0.1 and not the longer decimal expansion of the nearest float, with an upper-case exponent of
  // at least two digits.
  EXPECT_EQ(w.Take(), "<n i=\"-12\" f=\"0.1\" g=\"1E-05\" s=\"x\" />\n") << "numbers as their texts";

  w.Open("e");
  w.Attribute("v", awkward);
  w.Text(awkward);
  std::string text = w.Take();
  XmlDocument back;
  ASSERT_TRUE(back.Parse(text).ok()) << text;
  EXPECT_EQ(back.Root().Attribute("v"), awkward) << text;
  EXPECT_EQ(back.Root().Text(), "a<b>&\"c\"\n\t\r'd'") << text;
}

}  // namespace
