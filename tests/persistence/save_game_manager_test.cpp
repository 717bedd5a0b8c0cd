// Saving and continuing the fixture level: the file written, every kind put
// back, the order of the load against the level's start, and where a
// damaged file stops the load.

#include "persistence/save_game_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "inventory/inventory.h"
#include "persistence/save_test_fixture.h"
#include "platform/anim/animation.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "world/door.h"
#include "world/lock.h"
#include "world/puzzle.h"
#include "world/trigger_events.h"

namespace creak::testing {
namespace {

// Drives a save and the continue after it through a real engine, checking both the text on disk
// and the objects it is restored into. Most tests start a level, change it, call Save, then step a
// frame so that the requested scene change goes through before the level is loaded again. Continue
// sets the LoadGame preference to 1 and runs the level's first frame, in which the load takes
// place. Each start builds new objects, so they are fetched by id again afterwards. Several tests
// write an edited copy of kSaved instead of playing, and one compares the element index with a
// plain scan, with no level at all.
TEST_F(SaveTest, SaveWritesEveryKindInRegistryOrderThenLeavesForTheMenu) {
  StartLevel();
  ReportRecorder r(t);
  manager().Save();
  // UTF-8 without a byte-order mark or declaration, one element per line.
  EXPECT_EQ(
      SaveText(),
      "<gen>\n"
      "  <instance id=\"1\" x=\"1\" y=\"0.5\" z=\"2\" rx=\"0\" ry=\"0\" rz=\"0\" />\n"
      "  <instance id=\"2\" locked=\"true\" state=\"0\" locks=\"1\" />\n"
      "  <instance id=\"3\" />\n"
      "  <instance id=\"10\" x=\"3.25\" y=\"1\" z=\"0\" puzzleID=\"1\" />\n"
      "  <instance id=\"11\" x=\"3\" y=\"1\" z=\"0\" puzzleID=\"0\" />\n"
      "  <instance id=\"12\" x=\"3\" y=\"1.25\" z=\"0\" puzzleID=\"2\" />\n"
      "  <instance id=\"13\" x=\"3.25\" y=\"1.25\" z=\"0\" puzzleID=\"3\" />\n"
      "  <instance id=\"4\" x=\"0\" y=\"1.5\" z=\"4.9\" rx=\"0\" ry=\"0\" rz=\"0\" lockState=\"false\" />\n"
      "  <instance id=\"5\" state=\"false\" />\n"
      "  <lifes>3</lifes>\n"
      "</gen>\n");
  EXPECT_TRUE(r.HasLog(savePath()));
  EXPECT_EQ(t->prefs().GetInt("HasSaveGame"), 1);
  EXPECT_EQ(t->prefs().GetString("SceneName"), "MainMenu");
  // Save only asks for the scene change; it happens in the next frame. SceneName holds the menu
  // while the active scene is LoadScene, and the fixture's LoadScene has no objects, so the level
  // stays there.
  t.Step();
  EXPECT_EQ(t->scenes().activeSceneName(), "LoadScene");
}

TEST_F(SaveTest, ContinuePutsEveryKindBackAfterTheLevelStartAndShowsTheSavedLives) {
  StartLevel();
  PlayIntoASavedState();
  // Guards the rest of the test: if the move had not swapped block_2 from cell 2 into cell 3, the
  // saved board would equal the starting one and the ID checks below would prove nothing.
  ASSERT_EQ(Get<PuzzleBlock>("block_2").ID, 3);
  manager().Save();
  t.Step();

  // The board shuffles at the level start; the load must come after that.
  level.Set("board", "Puzzle", "randomize", true);
  // Made before the continue, because the load logs and plays its sounds during the level's first
  // frame.
  ReportRecorder r(t);
  Continue();
  EXPECT_EQ(game().lifeCount, 2);
  EXPECT_EQ(Get<platform::Text>("lives_text").text, "2") << "the lives screen shows the loaded count";
  platform::Vec3 key = t.Object("key").transform().position();
  // The 1e-7 has to come through the text form of the number; fixed-point output with few decimals
  // would write it as 0.
  EXPECT_EQ(key, platform::Vec3(0.1f, 1e-7f, -2.5f));
  EXPECT_NEAR(t.Object("key").transform().eulerAngles().y, 90, 1e-3);
  Door& door = Get<Door>("door");
  EXPECT_FALSE(door.locked);
  EXPECT_EQ(door.state, 2);
  EXPECT_EQ(door.locksCount, 0);
  EXPECT_EQ(Get<platform::Animation>("door").playingClip(), "OpenB")
      << "a door open towards B opens again silently";
  Lock& lock = Get<Lock>("padlock");
  EXPECT_TRUE(lock.isOpen);
  EXPECT_FALSE(Get<platform::Rigidbody>("padlock").isKinematic);
  EXPECT_EQ(Get<platform::Animation>("padlock").playingClip(), "Snap");
  // The level starts with IDs 1, 0, 2, 3 in block order. Moving block_2 into the gap swaps the
  // last two, giving 1, 0, 3, 2. A shuffle running after the load would break this order.
  const int wantIds[] = {1, 0, 3, 2};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Get<PuzzleBlock>("block_" + std::to_string(k)).ID, wantIds[k]) << k;
  // Cell 3 is the second column and second row: one step of 0.25 in x and in y from cell 0 at (3,
  // 1). The position has to agree with the restored ID.
  EXPECT_EQ(t.Object("block_2").transform().position(), platform::Vec3(3.25f, 1.25f, 0));
  EXPECT_TRUE(Get<TriggerEvents>("trigger").activated);
  EXPECT_EQ(Get<platform::Animation>("trigger_mark").playingClip(), "Restored");
  // The level's own ambience may start, so the check allows that one sound and rejects others
  // instead of asking for silence.
  for (const platform::Value& sound : r.Of("sound"))
    EXPECT_EQ(sound.AsString(), "danger_ambient") << "restoring plays no door or lock sound";
  EXPECT_TRUE(r.HasLog("2"));
  EXPECT_TRUE(r.HasLog("GameLoaded!"));
}

// A save of the fixture level in which every object differs from its start.
const std::string kSaved =
    "<gen>\n"
    "  <instance id=\"1\" x=\"1.5\" y=\"0.25\" z=\"2.5\" rx=\"0\" ry=\"90\" rz=\"0\" />\n"
    "  <instance id=\"2\" locked=\"false\" state=\"1\" locks=\"0\" />\n"
    "  <instance id=\"3\" />\n"
    "  <instance id=\"10\" x=\"3\" y=\"1\" z=\"0\" puzzleID=\"0\" />\n"
    "  <instance id=\"11\" x=\"3.25\" y=\"1\" z=\"0\" puzzleID=\"1\" />\n"
    "  <instance id=\"12\" x=\"3\" y=\"1.25\" z=\"0\" puzzleID=\"2\" />\n"
    "  <instance id=\"13\" x=\"3.25\" y=\"1.25\" z=\"0\" puzzleID=\"3\" />\n"
    "  <instance id=\"4\" x=\"0\" y=\"0.5\" z=\"4.9\" rx=\"0\" ry=\"0\" rz=\"90\" lockState=\"true\" />\n"
    "  <instance id=\"5\" state=\"true\" />\n"
    "  <lifes>2</lifes>\n"
    "</gen>\n";

// Changes only the first match, so `from` must be long enough to hit the intended element. The
// search is case-sensitive: state="true" skips the padlock's lockState="true" and lands on the
// trigger. When `from` is absent the running test is marked as failed and the text comes back
// unchanged.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Each case damages one spot of kSaved and states how far the load gets. The life count is read
// before the objects although its element is last in the file, so a bad object still leaves lifes
// restored, while bad lifes leave every object at its start. Objects restored before the bad value
// keep what they were given.
TEST_F(SaveTest, ADamagedFileStopsTheLoadAtTheFirstBadValue) {
  struct Case {
    const char* name;
    std::string file;
    bool lifes;        // the life count was restored
    int applied;       // how many of key, door, block_0, block_1, padlock, trigger were restored
    const char* stop;  // in the log line where the load stopped ("" when it got through)
  };
  // The state 4294967297 is 2^32 + 1: cut to 32 bits it would become 1, the very value the door
  // check looks for, so a silent overflow would show up as a restored door. An unreadable id stops
  // only the objects whose own element comes after it; placed behind all of them it does no harm.
  // The NaN angle expects 0 applied, so the key must not move even though its x, y and z were
  // readable.
  const Case cases[] = {
      {"whole", kSaved, true, 6, ""},
      {"second-to-third object lacks y", Replace(kSaved, " x=\"3\" y=\"1\" z=\"0\"", " x=\"3\" z=\"0\""),
       true, 2, "id 10: attribute \"y\" is missing"},
      {"True reads as true", Replace(kSaved, "state=\"true\"", "state=\" True \""), true, 6, ""},
      {"1 is not a boolean", Replace(kSaved, "state=\"true\"", "state=\"1\""), true, 5,
       "id 5: attribute \"state\" is \"1\""},
      {"infinite position", Replace(kSaved, "x=\"1.5\"", "x=\"INF\""), true, 0, "id 1: attribute \"x\""},
      {"NaN angle", Replace(kSaved, "ry=\"90\"", "ry=\"NaN\""), true, 0, "id 1: attribute \"ry\""},
      {"decimal comma", Replace(kSaved, "x=\"1.5\"", "x=\"1,5\""), true, 0, "id 1: attribute \"x\""},
      {"0 is not a boolean", Replace(kSaved, "locked=\"false\"", "locked=\"0\""), true, 1,
       "id 2: attribute \"locked\""},
      {"state beyond 32 bits", Replace(kSaved, "state=\"1\"", "state=\"4294967297\""), true, 1,
       "id 2: attribute \"state\""},
      {"lifes missing", Replace(kSaved, "  <lifes>2</lifes>\n", ""), false, 0, "\"lifes\""},
      {"lifes not an integer", Replace(kSaved, "<lifes>2</lifes>", "<lifes>2.0</lifes>"), false, 0,
       "\"lifes\""},
      {"unreadable id before the door's element",
       Replace(kSaved, "  <instance id=\"2\"", "  <instance id=\"two\" />\n  <instance id=\"2\""), true, 1,
       "id 2: an \"instance\" element before its own has no readable attribute \"id\""},
      {"unreadable id after every object's element",
       Replace(kSaved, "  <lifes>", "  <instance id=\"99999999999\" />\n  <lifes>"), true, 6, ""},
      {"not well-formed", Replace(kSaved, "</gen>", ""), false, 0, "the start: XML error"},
      {"root is not gen", Replace(Replace(kSaved, "<gen>", "<save>"), "</gen>", "</save>"), false, 0,
       "the root"},
      {"any attribute order, other layout, unknown names ignored",
       Replace(Replace(kSaved, "locked=\"false\" state=\"1\" locks=\"0\"",
                       "locks=\"0\"\n\tstate=\"1\" locked=\"false\""),
               "  <lifes>", "<note text=\"hi\"/><instance id=\"77\" x=\"q\"/><lifes>"),
       true, 6, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSave(c.file);
    ReportRecorder r(t);
    Continue();
    // 3 is the count a fresh level starts with and 2 is the one in kSaved, so the number tells
    // whether the load reached the session.
    EXPECT_EQ(game().lifeCount, c.lifes ? 2 : 3);
    // Listed in the order of the load, which the prefix check below relies on. block_2 and block_3
    // are left out because kSaved gives them the cells they already start in, so a restore would
    // not show.
    bool applied[] = {
        t.Object("key").transform().position() == platform::Vec3(1.5f, 0.25f, 2.5f),
        Get<Door>("door").state == 1,
        Get<PuzzleBlock>("block_0").ID == 0,
        Get<PuzzleBlock>("block_1").ID == 1,
        Get<Lock>("padlock").isOpen,
        Get<TriggerEvents>("trigger").activated,
    };
    // The restored objects must form a prefix. With applied = 2, key and door are restored and the
    // four others are not; an object restored after the stop fails here just as one missed before
    // it.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(applied[i], i < c.applied) << "object " << i;
    EXPECT_EQ(r.HasLog("GameLoaded!"), std::string(c.stop).empty());
    if (*c.stop) {
      bool found = false;
      for (const platform::Value& line : r.Of("log")) {
        const std::string& text = line.AsString();
        // The line has to begin with the file's path, while the reason may stand anywhere after
        // it.
        found =
            found || (text.find("Save file " + savePath()) == 0 && text.find(c.stop) != std::string::npos);
      }
      EXPECT_TRUE(found) << "no log line names the file and \"" << c.stop << "\"";
    }
  }
}

// Uses StartLevel, not Continue, since Continue would overwrite the LoadGame value under test.
TEST_F(SaveTest, OnlyLoadGameOneRestoresAndAMissingFileIsSilentAtTheStart) {
  struct Case {
    const char* name;
    int loadGame;  // -1: absent
    bool file;
    bool restored;
  };
  for (const Case& c :
       {Case{"absent", -1, true, false}, Case{"new game", 0, true, false}, Case{"continue", 1, true, true},
        Case{"two", 2, true, false}, Case{"continue without a file", 1, false, false}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(savePath());
    if (c.file) WriteSave(kSaved);
    // Preferences outlive a level start, so the value of the previous case must go first; for -1
    // the key then stays absent.
    EXPECT_TRUE(t->prefs().DeleteKey("LoadGame").ok());
    if (c.loadGame >= 0) {
      EXPECT_TRUE(t->prefs().SetInt("LoadGame", c.loadGame).ok());
    }
    ReportRecorder r(t);
    StartLevel();
    EXPECT_EQ(Get<Door>("door").state, c.restored ? 1 : 0);
    EXPECT_EQ(r.HasLog("GameLoaded!"), c.restored);
    // Holds in each case, including the continue without a file: the level start says nothing
    // about a missing file, unlike the direct call to Load below.
    EXPECT_FALSE(r.HasLog("Save file not found!"));
  }
  // The last case left no file on disk, which is what the direct Load needs to report failure and
  // leave the door as it was.
  ReportRecorder r(t);
  EXPECT_FALSE(manager().Load());
  EXPECT_TRUE(r.HasLog("Save file not found!"));
  EXPECT_EQ(Get<Door>("door").state, 0);
}

TEST_F(SaveTest, AnItemUsedUpBeforeTheSaveIsRemovedAgainAtTheLoad) {
  StartLevel();
  t->Destroy(t.Object("key"));
  t.Step();
  // The level has nine saveable objects; with the key destroyed eight remain registered.
  ASSERT_EQ(manager().objectsToSave().size(), 8u);
  manager().Save();
  EXPECT_EQ(SaveText().find("id=\"1\""), std::string::npos);
  t.Step();
  Continue();
  // The level data creates the key anew on each start. Finding no element for its id is what tells
  // the load that the item was used up.
  EXPECT_EQ(t->FindById("key"), nullptr);
  EXPECT_EQ(Get<Door>("door").locked, true) << "the objects after it were restored too";
  // The removed key must leave the registry too, or the next save would write it again.
  EXPECT_EQ(manager().objectsToSave().size(), 8u);
}

TEST_F(SaveTest, AnItemSavedInTheHandComesBackWhereTheHandHeldItAsAFreeObject) {
  StartLevel();
  Get<Inventory>("player").AddItem(1, t.Object("key"));
  t.Step();
  // Makes sure the key really hangs from a parent; otherwise its local and world positions could
  // not differ and the test would show nothing.
  ASSERT_NE(t.Object("key").transform().parent(), nullptr);
  // The world position, read while the key is still held. After the continue the key has no
  // parent, so it only lands here if the file holds world and not local coordinates.
  platform::Vec3 held = t.Object("key").transform().position();
  manager().Save();
  t.Step();
  Continue();
  EXPECT_EQ(t.Object("key").transform().parent(), nullptr);
  EXPECT_EQ(t.Object("key").transform().position(), held);
  EXPECT_EQ(Get<Inventory>("player").CurrentItemID, -1) << "the hand starts empty";
}

TEST_F(SaveTest, WithEverySaveableGoneTheFileHoldsTheLivesAlone) {
  StartLevel();
  for (const char* id : kSaveLevelObjects) t->Destroy(t.Object(id));
  t.Step();
  // An empty registry is a valid state to save: the root and the life count are still written.
  EXPECT_TRUE(manager().objectsToSave().empty());
  manager().Save();
  EXPECT_EQ(SaveText(), "<gen>\n  <lifes>3</lifes>\n</gen>\n");
}

TEST_F(SaveTest, AManagerAwayFromTheSessionRefusesToSaveAndRestoresTheObjectsAlone) {
  // The small session level with the manager on an object of its own, not
  // beside the GameControll on "game".
  LevelScene away;
  away.Add(R"({"id": "saver", "components": [{"type": "SaveGameManager"}]})");
  away.Add(R"({"id": "key", "position": [1, 0.5, 2], "components": [
    {"type": "ObjectSaveID", "objectID": 1, "objectType": "item"}]})");
  StartLevel(away);
  // Belongs to the level loaded just above, so it must not be used after the Continue further
  // down, which loads the level again.
  SaveGameManager& saver = *t.Object("saver").GetComponent<SaveGameManager>();
  EXPECT_FALSE(saver.gameControll);

  ReportRecorder r(t);
  saver.Save();
  EXPECT_TRUE(r.HasLog("Save failed: the save manager has no GameControll on its object"));
  // The refusal comes before any file is touched; the fixture's folder starts empty, so a file
  // here could only come from this Save.
  EXPECT_FALSE(platform::Storage::Exists(savePath()));
  EXPECT_FALSE(t->prefs().HasKey("HasSaveGame")) << "no exit to the menu";
  // The document can still be built without a session; the life count is then written as 0.
  EXPECT_EQ(saver.SaveDocument(),
            "<gen>\n  <instance id=\"1\" x=\"1\" y=\"0.5\" z=\"2\" rx=\"0\" ry=\"0\" rz=\"0\" />\n"
            "  <lifes>0</lifes>\n</gen>\n");

  // kSaved also holds elements for a door, blocks and other objects this level does not have; they
  // are passed over.
  WriteSave(kSaved);
  r.Clear();
  Continue(away);
  const platform::Vec3 saved{1.5f, 0.25f, 2.5f};
  EXPECT_EQ(t.Object("key").transform().position(), saved);
  EXPECT_EQ(game().lifeCount, 3) << "the saved 2 has no session to go to";
  // The life count is read and logged even though there is no session to receive it, and the load
  // still completes.
  EXPECT_TRUE(r.HasLog("2"));
  EXPECT_TRUE(r.HasLog("GameLoaded!"));
}

TEST_F(SaveTest, TwoObjectsSharingAnIdAreBothWrittenAndBothTakeTheFirstElement) {
  // Added before StartLevel, because the level is built from the scene's JSON at that point. It
  // follows the key, so its element is the second one with id 1.
  level.Add(R"({"id": "key_copy", "position": [-1, 0.5, 2], "components": [
    {"type": "ObjectSaveID", "objectID": 1, "objectType": "item"}]})");
  StartLevel();
  manager().Save();
  std::string text = SaveText();
  EXPECT_NE(text.find("<instance id=\"1\" x=\"1\""), std::string::npos) << text;
  EXPECT_NE(text.find("<instance id=\"1\" x=\"-1\""), std::string::npos) << text;
  t.Step();
  // Gives the first element an x found nowhere in the level. If the copy used the second element
  // it would stand at -1, and if nothing were loaded the key would stand at 1; both at 4 proves
  // that the first element serves both.
  WriteSave(Replace(text, "<instance id=\"1\" x=\"1\"", "<instance id=\"1\" x=\"4\""));
  Continue();
  EXPECT_EQ(t.Object("key").transform().position(), platform::Vec3(4, 0.5f, 2));
  EXPECT_EQ(t.Object("key_copy").transform().position(), platform::Vec3(4, 0.5f, 2));
}

TEST_F(SaveTest, TheRegistryKeepsCreationOrderAndLateObjectsJoinWhenFirstActive) {
  // Declared before the crates but inactive, so it is not registered at the start and has to turn
  // up behind them later.
  level.Add(R"({"id": "late", "active": false, "components": [
    {"type": "ObjectSaveID", "objectID": 40, "objectType": "switchable"}]})");
  for (int i = 0; i < 100; ++i)
    level.Add(R"({"id": "crate_)" + std::to_string(i) + R"(", "components": [
      {"type": "ObjectSaveID", "objectID": )" +
              std::to_string(100 + i) + R"(, "objectType": "switchable"}]})");
  StartLevel();
  std::vector<std::string> want(std::begin(kSaveLevelObjects), std::end(kSaveLevelObjects));
  for (int i = 0; i < 100; ++i) want.push_back("crate_" + std::to_string(i));
  // Reads the registry afresh on each call, giving scene ids in the order Save would write them.
  auto ids = [&] {
    std::vector<std::string> out;
    for (const ObjectSaveID* id : manager().objectsToSave()) out.push_back(id->gameObject().sceneId());
    return out;
  };
  EXPECT_EQ(ids(), want);
  EXPECT_EQ(Get<ObjectSaveID>("key").saveManager.Get(), &manager());
  // Most of them go (the registry compacts itself), then the late one wakes.
  for (int i = 0; i < 100; ++i)
    if (i % 10 != 0) t->Destroy(t.Object("crate_" + std::to_string(i)));
  t.Step();
  t.Object("late").SetActive(true);
  // Mirrors the destruction above: the crates kept are those whose number ends in 0, from crate_0
  // to crate_90, ten in all.
  std::erase_if(want, [](const std::string& id) { return id.rfind("crate_", 0) == 0 && id.back() != '0'; });
  want.push_back("late");
  EXPECT_EQ(ids(), want);
  // At the start there were 9 + 100 = 109 entries. Now 9 + 10 + 1 = 20 are alive, so a size below
  // 60 is reached only when the slots of destroyed objects are given up.
  EXPECT_LT(manager().registrySize(), 60u) << "empty slots were not reclaimed";
  manager().Save();
  std::string text = SaveText();
  // 190 is the last crate left and 40 the late object. The smaller id coming second shows that the
  // file follows registration and not the id number.
  EXPECT_LT(text.find("id=\"190\""), text.find("id=\"40\""));
}

TEST_F(SaveTest, AFailedSaveKeepsTheOldFileAndThePlayerAndSaysSoOnThePausePanel) {
  struct Case {
    const char* name;
    bool directory;  // else: the storage is full
  };
  for (const Case& c :
       {Case{"a directory where the temporary file goes", true}, Case{"storage full", false}}) {
    SCOPED_TRACE(c.name);
    WriteSave(kSaved);
    // Set to 0 so that a failed save which still marked a save as present would be noticed.
    EXPECT_TRUE(t->prefs().SetInt("HasSaveGame", 0).ok());
    StartLevel();
    // Opens the pause panel, on which the message must appear; activeInHierarchy below is true
    // only while the panel itself is active.
    game().PauseGame();
    ReportRecorder r(t);
    if (c.directory) {
      // A folder under the temporary file's name keeps that file from being opened. It is removed
      // right after the save so that the next case fails for its own reason.
      std::filesystem::create_directory(savePath() + ".tmp");
      manager().Save();
      std::filesystem::remove(savePath() + ".tmp");
    } else {
      // Kept to this block so that the limit covers Save alone and not the file reads and writes
      // around it.
      FileSizeLimit full(64);
      manager().Save();
    }
    EXPECT_EQ(SaveText(), kSaved);
    EXPECT_EQ(t->prefs().GetInt("HasSaveGame"), 0);
    bool logged = false;
    for (const platform::Value& line : r.Of("log"))
      logged = logged || line.AsString().find("Save failed: cannot write " + savePath()) == 0;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(t.Object("save_failed_text").activeInHierarchy());
    // A scene change requested by the failed save would go through in this frame.
    t.Step();
    EXPECT_EQ(t->scenes().activeSceneName(), "TestLevel") << "the player stays in the level";
    EXPECT_TRUE(t.Object("save_failed_text").activeInHierarchy());
    // PauseGame toggles: this call closes the panel and the next one opens it again.
    game().PauseGame();
    t.Step();
    game().PauseGame();
    t.Step();
    // Asks for the text's own flag, since activeInHierarchy would also be false if merely the
    // panel were closed.
    EXPECT_FALSE(t.Object("save_failed_text").activeSelf()) << "the panel opens again without the message";
  }
}

TEST(SavedElementIndexTest, TheIndexAnswersAsTheScanFromTheFirstElement) {
  // Covers a repeated id, an unreadable id between two good ones, a first element with no id, an
  // element of another name whose id must not matter, ids that are negative or padded with a
  // space, and an empty root.
  const char* docs[] = {
      R"(<gen><instance id="1"/><instance id="2" n="a"/><instance id="2" n="b"/><lifes>1</lifes></gen>)",
      R"(<gen><instance id="1"/><instance id="x"/><instance id="2"/></gen>)",
      R"(<gen><instance/><instance id="1"/></gen>)",
      R"(<gen><other id="x"/><instance id="-3"/><instance id=" 4"/><instance id="4"/></gen>)",
      R"(<gen/>)",
  };
  for (const char* text : docs) {
    SCOPED_TRACE(text);
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.Parse(text).ok());
    SavedElementIndex index(doc.Root());
    // 3 occurs in none of the documents, so it exercises the lookup of an absent id, with and
    // without an unreadable id on the way.
    for (int id : {1, 2, 3, -3, 4}) {
      SavedElement scanned = ScanSavedElements(doc.Root(), id);
      SavedElement indexed = index.Find(id);
      EXPECT_EQ(indexed.blocked, scanned.blocked) << id;
      // Compares the element itself and not only its presence, so that for the repeated id 2 the
      // index must pick the same one as the scan.
      EXPECT_TRUE(indexed.element == scanned.element) << id;
    }
  }
}

// A board saved solved comes back solved and takes no more moves: sliding
// it apart and back would run its SolvedEvent a second time over what that
// event opened (which its own objects saved). A board saved unsolved still
// takes moves.
TEST_F(SaveTest, ABoardSavedSolvedTakesNoMoreMovesAfterTheContinue) {
  struct Case {
    const char* name;
    bool solved;
  };
  for (Case c : {Case{"saved solved", true}, Case{"saved unsolved", false}}) {
    SCOPED_TRACE(c.name);
    // The Continue of the previous case leaves LoadGame at 1, which would make this start load the
    // old save.
    ASSERT_TRUE(t->prefs().SetInt("LoadGame", 0).ok());
    StartLevel();
    if (c.solved) {
      // block_0 and block_1 stand in each other's cells: put them home.
      Get<PuzzleBlock>("block_0").ID = 0;
      // ID and position are set together, as the save writes both. Cell 1 lies 0.25 along x from
      // cell 0 within the board.
      Get<PuzzleBlock>("block_1").ID = 1;
      t.Object("block_0").transform().SetLocalPosition({0, 0, 0});
      t.Object("block_1").transform().SetLocalPosition({0.25f, 0, 0});
    }
    ASSERT_EQ(Get<Puzzle>("board").IsSolved(), c.solved);
    manager().Save();
    t.Step();
    Continue();
    EXPECT_EQ(Get<Puzzle>("board").IsSolved(), c.solved);
    // The saved file has no field for the board itself, so the flag has to follow from the
    // restored blocks.
    EXPECT_EQ(Get<Puzzle>("board").activated, c.solved);
    // block_2 (cell 2) is next to the gap (cell 3).
    Get<PuzzleBlock>("block_2").PuzzleMoveBlock();
    // On the solved board the move is refused and the block stays in cell 2; on the unsolved one
    // it slides into the gap and takes ID 3.
    EXPECT_EQ(Get<PuzzleBlock>("block_2").ID, c.solved ? 2 : 3);
  }
}

}  // namespace
}  // namespace creak::testing
