// The inventory: one item in the hand, dropped before another is taken,
// dropped and removed, the hand clips, and the database lookup.

#include "inventory/inventory.h"

#include <gtest/gtest.h>

#include "inventory/item.h"
#include "inventory/items_database.h"
#include "platform/anim/animation.h"
#include "platform/core/type_registry.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "scenarios/engine/test_engine.h"

namespace creak::testing {
namespace {

using platform::Vec3;

// A hand camera with two hand positions, two items on the floor and a
// database in which id 2 appears twice (the first record wins).
constexpr const char* kScene = R"({"scene": "Hands", "objects": [
  {"id": "floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
  {"id": "db", "components": [{"type": "ItemsDatabase", "Items": [
    {"name": "Key", "id": 1, "handPosID": 0},
    {"name": "Hammer", "id": 2, "handPosID": 1},
    {"name": "Hammer again", "id": 2, "handPosID": 0},
    {"name": "Ghost", "id": 9, "handPosID": 5}]}]},
  {"id": "holder", "position": [0, 1, 0], "components": [
    {"type": "Inventory", "database": {"object": "db"},
     "handsPos": [{"object": "hand_0"}, {"object": "hand_1"}],
     "itemCameraLayerID": 10, "itemLayerID": 8, "DropButton": {"object": "drop"}}]},
  {"id": "camera", "parent": "holder", "position": [0, 0.7, 0], "rotation": [0, 30, 0]},
  {"id": "hand_0", "parent": "camera", "position": [0.3, -0.3, 0.5],
   "components": [{"type": "Animation", "clips": [{"name": "Use", "length": 0.5}]}]},
  {"id": "hand_1", "parent": "camera", "position": [-0.3, -0.3, 0.5], "rotation": [0, 0, 40],
   "components": [{"type": "Animation", "clips": [{"name": "Use", "length": 0.5}]}]},
  {"id": "drop", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
  {"id": "key", "layer": 8, "position": [2, 0.1, 0], "components": [
    {"type": "BoxCollider", "size": [0.2, 0.1, 0.1]}, {"type": "Rigidbody"}, {"type": "Item", "itemID": 1}]},
  {"id": "hammer", "layer": 8, "position": [-2, 0.1, 0], "components": [
    {"type": "BoxCollider", "size": [0.3, 0.1, 0.1]}, {"type": "Rigidbody"}, {"type": "Item", "itemID": 2}]},
  {"id": "odd", "layer": 8, "position": [0, 0.1, 2], "components": [
    {"type": "BoxCollider", "size": [0.3, 0.1, 0.1]}, {"type": "Rigidbody"}, {"type": "Item", "itemID": 7}]}]})";

// Drives the Inventory through direct calls in a small scene, loaded afresh and stepped once for
// each test. PickUp hands AddItem the item's own itemID together with its object, so no player or
// interaction is involved. The tests then compare what the inventory says of itself
// (CurrentItemID, heldItem, handPosIndex) with what it did to the scene: the item's parent, layer
// and body, and the drop button's image. The helpers look objects up by id on each call, so no
// pointer is kept across a removal.
class InventoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Load(kScene);
    t.Step();
  }
  Inventory* inv() { return t.Object("holder").GetComponent<Inventory>(); }
  bool DropShown() { return t.Object("drop").GetComponent<platform::Image>()->enabled(); }
  bool Kinematic(const char* id) { return t.Object(id).GetComponent<platform::Rigidbody>()->isKinematic; }
  platform::Transform* Parent(const char* id) { return t.Object(id).transform().parent(); }
  void PickUp(const char* id) { inv()->AddItem(t.Object(id).GetComponent<Item>()->itemID, &t.Object(id)); }

  TestEngine t;
};

TEST_F(InventoryTest, StartsEmptyWithTheDropButtonHidden) {
  // -1 stands for an empty hand throughout these tests.
  EXPECT_EQ(inv()->CurrentItemID, -1);
  EXPECT_FALSE(inv()->heldItem);
  EXPECT_FALSE(DropShown());
}

TEST_F(InventoryTest, PickingUpPutsTheItemInItsHand) {
  PickUp("key");
  EXPECT_EQ(inv()->CurrentItemID, 1);
  EXPECT_EQ(inv()->heldItem.Get(), &t.Object("key"));
  EXPECT_EQ(Parent("key"), &t.Object("hand_0").transform());
  // The key started at (2, 0.1, 0) on the floor, so a zero local position shows that it was moved
  // to the hand and not merely given a new parent.
  EXPECT_EQ(t.Object("key").transform().localPosition(), Vec3::Zero());
  // The hand's rotation comes through the camera, which is turned 30 degrees, so the two are
  // compared as an angle with a small tolerance.
  EXPECT_LT(
      platform::Angle(t.Object("key").transform().rotation(), t.Object("hand_0").transform().rotation()),
      0.01f);
  // The layer changes from the scene's itemLayerID, 8, to its itemCameraLayerID, 10.
  EXPECT_EQ(t.Object("key").layer(), 10);
  EXPECT_TRUE(Kinematic("key"));
  EXPECT_TRUE(DropShown());
  // Held, it rides along with the hand.
  t.Step(30);
  // A body still under simulation would have fallen away from the hand during the 30 steps.
  EXPECT_LT(Distance(t.Object("key").transform().position(), t.Object("hand_0").transform().position()),
            1e-4f);
}

TEST_F(InventoryTest, PickingUpASecondItemDropsTheFirst) {
  PickUp("key");
  t.Step();
  // Read before the hammer is taken, because that call lets go of the key.
  Vec3 inHand = t.Object("key").transform().position();
  PickUp("hammer");
  EXPECT_EQ(inv()->CurrentItemID, 2);
  // Id 2 has records at index 1 with hand 1 and at index 2 with hand 0; using the later one would
  // put the hammer in hand_0.
  EXPECT_EQ(Parent("hammer"), &t.Object("hand_1").transform()) << "the first record of id 2 decides";
  EXPECT_EQ(inv()->handPosIndex, 1);
  // Letting go undoes the whole pick-up: no parent, the floor layer 8 again, and a body that
  // physics moves.
  EXPECT_EQ(Parent("key"), nullptr);
  EXPECT_EQ(t.Object("key").layer(), 8);
  EXPECT_FALSE(Kinematic("key"));
  // No step has run since the drop, so gravity has not acted yet and the position must still be
  // the one in the hand.
  EXPECT_LT(Distance(t.Object("key").transform().position(), inHand), 1e-4f) << "dropped where it was held";
  t.Run(1.0f);
  // The hand is at height 1 + 0.7 - 0.3 = 1.4 and the floor's top is at 0. The key is 0.1 high, so
  // at rest its centre is near 0.05, well under the limit.
  EXPECT_LT(t.Object("key").transform().position().y, 0.2f) << "the dropped key did not fall";
}

TEST_F(InventoryTest, DroppingEmptiesTheHandAndDroppingAgainDoesNothing) {
  PickUp("key");
  inv()->DropItem();
  EXPECT_EQ(inv()->CurrentItemID, -1);
  EXPECT_FALSE(inv()->heldItem);
  EXPECT_FALSE(DropShown());
  EXPECT_EQ(Parent("key"), nullptr);
  inv()->DropItem();
  EXPECT_EQ(inv()->CurrentItemID, -1);
  EXPECT_FALSE(DropShown());
}

TEST_F(InventoryTest, AnItemHeldThroughAWallIsDroppedOnTheHoldersSide) {
  // The key's hand (0.3 right, 0.5 ahead of a camera turned 30 degrees)
  // lies at x = 0.51; a thin wall at x = 0.40..0.44 stands between it and
  // the holder, as a door does when the player is caught facing it.
  TestEngine e;
  std::string scene = kScene;
  // The wall goes in front of the "db" object, and its trailing comma keeps the JSON list valid.
  // It gets an engine of its own, so the fixture's scene stays free of the wall for the comparison
  // at the end.
  scene.insert(
      scene.find(R"({"id": "db")"),
      R"({"id": "wall", "position": [0.42, 1, 0], "components": [{"type": "BoxCollider", "size": [0.04, 3, 3]}]},)");
  e.Load(scene);
  e.Step();
  auto* inventory = e.Object("holder").GetComponent<Inventory>();
  inventory->AddItem(1, &e.Object("key"));
  e.Step();
  // The hand's x is 0.3 * cos 30 + 0.5 * sin 30 = 0.26 + 0.25 = 0.51. Were it short of the wall's
  // far face at 0.44, the checks below would prove nothing.
  ASSERT_GT(e.Object("key").transform().position().x, 0.44f) << "the hand is not beyond the wall";
  inventory->DropItem();
  // The 0.1 is half the key's length of 0.2: its centre must stay below 0.30 to keep the key clear
  // of the wall's near face. The next check keeps it from being thrown past the holder at x = 0.
  EXPECT_LT(e.Object("key").transform().position().x, 0.40f - 0.1f) << "dropped behind the wall";
  EXPECT_GT(e.Object("key").transform().position().x, 0.0f);
  // Without the wall the item is let go where the hand held it.
  PickUp("key");
  t.Step();
  const platform::Vec3 held = t.Object("key").transform().position();
  inv()->DropItem();
  // Compared exactly: with nothing in the way and no step in between, dropping must not shift the
  // item at all.
  EXPECT_EQ(t.Object("key").transform().position(), held);
}

TEST_F(InventoryTest, RemovingDestroysTheItemAndTheHandClipStillPlays) {
  PickUp("hammer");
  inv()->RemoveItem();
  EXPECT_EQ(inv()->CurrentItemID, -1);
  EXPECT_FALSE(DropShown());
  // The test allows one step before the destroyed object has to be gone from the scene.
  t.Step();
  EXPECT_EQ(t.engine().FindById("hammer"), nullptr);
  // The hand index outlives the item, and PlayItemAnim relies on it: the clip of the hand that
  // held the hammer plays although CurrentItemID is already -1.
  EXPECT_EQ(inv()->handPosIndex, 1);
  inv()->PlayItemAnim("Use");
  EXPECT_EQ(t.Object("hand_1").GetComponent<platform::Animation>()->playingClip(), "Use");
  EXPECT_EQ(t.Object("hand_0").GetComponent<platform::Animation>()->playingClip(), "");
  inv()->RemoveItem();  // an empty hand: nothing happens
  inv()->DropItem();
  EXPECT_EQ(inv()->CurrentItemID, -1);
}

TEST_F(InventoryTest, AnItemWithoutAUsableRecordIsNotPickedUp) {
  PickUp("key");
  // Starts after the key is taken, so the count at the end covers only the two refused pick-ups.
  ReportRecorder logs(t);
  struct Case {
    int id;
    const char* object;
  };
  // The id is passed by hand rather than read from the object, so one object serves both cases. Id
  // 9 does have a record, but its handPosID is 5 and the scene has only hands 0 and 1.
  for (Case c : {Case{7, "odd"}, Case{9, "odd"}}) {  // no record; a hand that does not exist
    SCOPED_TRACE(c.id);
    inv()->AddItem(c.id, &t.Object(c.object));
    // The new item must be found usable before the old one is dropped; the other way round, a
    // refused pick-up would leave the hand empty.
    EXPECT_EQ(inv()->CurrentItemID, 1) << "the held key was given up";
    EXPECT_EQ(Parent("key"), &t.Object("hand_0").transform());
    EXPECT_EQ(Parent(c.object), nullptr);
    EXPECT_FALSE(Kinematic(c.object));
  }
  EXPECT_EQ(logs.Of("log").size(), 2u);
}

TEST_F(InventoryTest, FindItemIndexTakesTheFirstMatch) {
  struct Case {
    int id, index;
  };
  // The results are positions in the Items list: id 2 gives 1, not the repeat at 2, and id 9 gives
  // 3 even though its hand does not exist. An unknown id gives -1.
  for (Case c : {Case{1, 0}, Case{2, 1}, Case{9, 3}, Case{4, -1}})
    EXPECT_EQ(inv()->FindItemIndex(c.id), c.index) << c.id;
}

TEST_F(InventoryTest, ByNameOperationsTakeTheObjectId) {
  // The object arrives as the text "key" here, where a direct AddItem call takes a pointer.
  platform::Status s =
      platform::InvokeMethod(*inv(), "AddItem", {platform::Value(1), platform::Value("key")});
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(inv()->CurrentItemID, 1);
  ASSERT_TRUE(platform::InvokeMethod(*inv(), "DropItem", {}).ok());
  EXPECT_EQ(inv()->CurrentItemID, -1);
}

TEST(ItemsDatabaseTest, RecordsAreCheckedAtLoad) {
  struct Case {
    const char* record;
    const char* message;  // "" = accepted
  };
  // The accepted record refers to "db", the very object being loaded. The others give a text for
  // the id, a key the record does not know, and a number in place of a record.
  const Case cases[] = {
      {R"({"name": "Key", "id": 1, "handPosID": 0, "prefab": {"object": "db"}})", ""},
      {R"({"id": "one"})", "id"},
      {R"({"id": 1, "hand": 0})", "unknown key \"hand\""},
      {R"(3)", "item record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    TestEngine t;
    std::string json = std::string(R"({"scene": "Db", "objects": [{"id": "db", "components": [
      {"type": "ItemsDatabase", "Items": [)") +
                       c.record + "]}]}]}";
    // Loads through the scene loader itself, because its status carries the refusal and the
    // message to check.
    platform::Status s = t.engine().scenes().LoadFromText(json, "db.json");
    if (*c.message == 0) {
      EXPECT_TRUE(s.ok()) << s.message();
    } else {
      ASSERT_FALSE(s.ok());
      // The expected text only has to occur somewhere in the message, so its wording around that
      // may change.
      EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
    }
  }
}

}  // namespace
}  // namespace creak::testing
