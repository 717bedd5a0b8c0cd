// XML documents: build, write, read back; malformed input as a status.

#include <gtest/gtest.h>

#include "platform/xml/xml.h"

namespace {

using platform::XmlDocument;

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
  ASSERT_EQ(instances.size(), 1u);
  EXPECT_EQ(instances[0].Attribute("id").value(), "7");
  EXPECT_EQ(instances[0].AttributeNames(), (std::vector<std::string>{"id", "locked", "state"}));
  EXPECT_FALSE(instances[0].Attribute("y").has_value());
  EXPECT_EQ(r.Child("lifes").Text(), "3");
  EXPECT_FALSE(r.Child("missing"));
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
    EXPECT_FALSE(doc.Root()) << bad;
  }
}

TEST(XmlTest, ExternalEntitiesAreNotResolved) {
  XmlDocument doc;
  const char* text =
      "<!DOCTYPE gen [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><gen><lifes>&x;</lifes></gen>";
  if (doc.Parse(text).ok()) {
    EXPECT_EQ(doc.Root().Child("lifes").Text().find("root"), std::string::npos);
  }
}

}  // namespace
