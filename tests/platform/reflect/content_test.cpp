/*
 * Feeds JSON prefabs through loading and instantiation and checks the objects, references, event
 * lists and error lines that come out. Door is the authored component the JSON talks about; its
 * registration decides which keys and methods the content may use. A test writes its files into a
 * temporary content root, builds them into live objects, and then reads the Door values back.
 * Files have to be written before they are built, since writing also empties the resource cache
 * that loading goes through.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/reflect/event_list.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/type_registry.h"
#include "support/headless.h"

namespace wisp {

// Small authored components that exercise every kind of field.
struct Door : Component {
  // The defaults differ from the values the tests author, so a field that was never set shows up
  // as a mismatch.
  float speed = 1.5f;
  int hits = 0;
  bool open = false;
  std::string label = "door";
  Vec3 offset{0, 1, 0};
  Ref<Object> partner;
  Ref<Door> twin;
  std::vector<int> codes;
  EventList onOpen;
  EventListOf<float> onSpeed;
  TemplateRef spawn;
  int awakeHits = -1;  // what Awake saw: fields are set before it runs
  Ref<Object> awakePartner;

  // Copies what is already there at this moment, which lets a test prove that plain values and
  // resolved references both arrive before Awake and not just by the end of the build.
  void Awake() override {
    awakeHits = hits;
    awakePartner = partner;
  }
  void Open() { open = true; }
  void Hit(int n) { hits += n; }
  void SetSpeed(float s) { speed = s; }
  void Name(std::string s) { label = std::move(s); }
  void Link(Object* o) { partner = o; }
};

// The strings here are the JSON keys and method names, so renaming one breaks content that uses
// it. awakeHits and awakePartner are left out on purpose of authoring: they are outputs of Awake,
// and content can't set them.
WISP_COMPONENT(Door, Component) {
  t.Field("speed", &Door::speed);
  t.Field("hits", &Door::hits);
  t.Field("open", &Door::open);
  t.Field("label", &Door::label);
  t.Field("offset", &Door::offset);
  t.Field("partner", &Door::partner);
  t.Field("twin", &Door::twin);
  t.Field("codes", &Door::codes);
  t.Field("onOpen", &Door::onOpen);
  t.Field("onSpeed", &Door::onSpeed);
  t.Field("spawn", &Door::spawn);
  t.Method("Open", &Door::Open);
  t.Method("Hit", &Door::Hit);
  t.Method("SetSpeed", &Door::SetSpeed);
  t.Method("Name", &Door::Name);
  t.Method("Link", &Door::Link);
}

namespace {

namespace fs = std::filesystem;

class ContentTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The process id and test name keep test processes running at the same time out of each
    // other's files. For a parameterised test the name contains a slash, so the root is nested and
    // needs create_directories to make its parents.
    root_ = fs::temp_directory_path() / ("wisp_content_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id and test name may have left behind.
    fs::remove_all(root_);
    fs::create_directories(root_ / "Resources");
    Resources::SetContentRoots({root_});
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    // The content roots outlive the fixture, so they are put back before the temporary directory
    // goes; otherwise later tests in this process would look in a deleted root.
    Resources::SetContentRoots({fs::path(WISP_CONTENT_DIR)});
    fs::remove_all(root_);
  }
  void Write(const std::string& resource, const std::string& text) {
    const fs::path file = root_ / "Resources" / (resource + ".json");
    fs::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // anything loads it. The cache is cleared afterwards so that a rewritten resource is read
    // again.
    std::ofstream(file) << text;
    Resources::ClearCache();
  }
  InstantiateResult Build(const std::string& resource) {
    // A resource that fails to load is recorded as a test failure here and gives an empty result,
    // so callers check the result before using its root.
    const Prefab* p = Resources::Load(resource);
    EXPECT_NE(p, nullptr) << resource;
    return p ? TryInstantiate(*p) : InstantiateResult{};
  }
  // An empty path means the root itself; otherwise the path is made of object names below it. Null
  // comes back when the object or its Door is missing.
  static Door* DoorAt(Object* root, const std::string& path = "") {
    Transform* t = path.empty() ? &root->transform() : root->transform().Find(path);
    return t ? t->gameObject().GetComponent<Door>() : nullptr;
  }
  fs::path root_;
};

TEST_F(ContentTest, FieldsOfEveryKindAreSetBeforeAwake) {
  // References use the id "back", while Find uses the name "Back". The same ref fills both partner
  // and twin: the field's type decides whether it becomes the object or its Door. The slashed note
  // is part of the JSON text, so the loader has to accept comments.
  Write("Test/House", R"({
    "name": "House", "position": [1, 2, 3], "rotation": [0, 90, 0], // a comment
    "components": [{"type": "Door", "speed": 4, "hits": 2, "open": true, "label": "front",
                    "offset": [0, 0, 2], "partner": {"ref": "back"}, "twin": {"ref": "back"},
                    "codes": [1, 2, 3]}],
    "children": [{"id": "back", "name": "Back", "components": [{"type": "Door"}]}]
  })");
  InstantiateResult r = Build("Test/House");
  ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
  Door* d = DoorAt(r.root);
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->speed, 4);
  EXPECT_EQ(d->hits, 2);
  EXPECT_TRUE(d->open);
  EXPECT_EQ(d->label, "front");
  EXPECT_EQ(d->offset, Vec3(0, 0, 2));
  EXPECT_EQ(d->codes, (std::vector<int>{1, 2, 3}));
  Object* back = &r.root->transform().Find("Back")->gameObject();
  EXPECT_EQ(d->partner.get(), back);
  EXPECT_EQ(d->twin.get(), back->GetComponent<Door>());
  EXPECT_EQ(d->awakeHits, 2);
  EXPECT_EQ(d->awakePartner.get(), back);
  EXPECT_NEAR(r.root->transform().position().y, 2, 1e-6);
  EXPECT_NEAR(glm::length(r.root->transform().forward() - Vec3(1, 0, 0)), 0, 1e-5);  // yaw +90: +z turns to +x
}

TEST_F(ContentTest, EveryInstantiateGetsItsOwnReferences) {
  Write("Test/Pair", R"({"components": [{"type": "Door", "partner": {"ref": "kid"}}],
                        "children": [{"id": "kid", "name": "Kid"}]})");
  InstantiateResult a = Build("Test/Pair");
  InstantiateResult b = Build("Test/Pair");
  ASSERT_TRUE(a.ok() && b.ok());
  // The two builds share one prefab, so each partner must be the Kid of its own copy, not of the
  // prefab or the other instance.
  EXPECT_EQ(DoorAt(a.root)->partner.get(), &a.root->transform().Find("Kid")->gameObject());
  EXPECT_EQ(DoorAt(b.root)->partner.get(), &b.root->transform().Find("Kid")->gameObject());
}

TEST_F(ContentTest, TemplateInstancesTakeOverridesAddedComponentsAndChildren) {
  Write("Test/Person", R"({"name": "Person", "components": [{"type": "Door", "hits": 1}],
                          "children": [{"name": "Head", "children": [{"name": "Hat", "components": [{"type": "Door"}]}]}]})");
  // Override keys are name paths inside the template, with "" for its root: hits goes from 1 to 7
  // there, and Head/Hat is switched off and relabelled. "active" sits beside the component names
  // because it belongs to the object. The Watcher's ref starts at an id, "bob", and continues by
  // names into the instance.
  Write("Test/Level", R"({"name": "Level", "children": [
      {"template": "Test/Person", "id": "bob", "name": "Bob", "position": [5, 0, 0],
       "overrides": {"": {"Door": {"hits": 7}}, "Head/Hat": {"active": false, "Door": {"label": "cap"}}},
       "children": [{"name": "Extra"}]},
      {"name": "Watcher", "components": [{"type": "Door", "partner": {"ref": "bob/Head/Hat"}}]}]})");
  InstantiateResult r = Build("Test/Level");
  ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
  Object& bob = r.root->transform().Find("Bob")->gameObject();
  EXPECT_EQ(bob.GetComponent<Door>()->hits, 7);
  EXPECT_EQ(bob.transform().localPosition(), Vec3(5, 0, 0));
  Object& hat = bob.transform().Find("Head/Hat")->gameObject();
  EXPECT_FALSE(hat.activeSelf());
  EXPECT_EQ(hat.GetComponent<Door>()->label, "cap");
  EXPECT_NE(bob.transform().Find("Extra"), nullptr);
  EXPECT_EQ(DoorAt(r.root, "Watcher")->partner.get(), &hat);
}

TEST_F(ContentTest, EventListsBindAtLoadAndCallEntryPointsInOrder) {
  // A call without "component" goes to the object itself, as SetActive does here. The JSON type of
  // "arg" has to suit the method: a number for Hit, a string for Name, a ref for Link.
  Write("Test/Wired", R"({"components": [{"type": "Door",
      "onOpen": [{"target": {"ref": "a"}, "component": "Door", "method": "Hit", "arg": 3},
                 {"target": {"ref": "a"}, "component": "Door", "method": "Name", "arg": "wired"},
                 {"target": {"ref": "a"}, "component": "Door", "method": "Link", "arg": {"ref": "b"}},
                 {"target": {"ref": "b"}, "method": "SetActive", "arg": false}],
      "onSpeed": [{"target": {"ref": "a"}, "component": "Door", "method": "SetSpeed"},
                  {"target": {"ref": "a"}, "component": "Door", "method": "Hit", "arg": 1}]}],
    "children": [{"id": "a", "name": "A", "components": [{"type": "Door"}]}, {"id": "b", "name": "B"}]})");
  InstantiateResult r = Build("Test/Wired");
  ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
  Door* wired = DoorAt(r.root);
  Door* a = DoorAt(r.root, "A");
  Object& b = r.root->transform().Find("B")->gameObject();
  int listened = 0;
  wired->onOpen.AddListener([&] { ++listened; });
  wired->onOpen.Invoke();
  EXPECT_EQ(a->hits, 3);
  EXPECT_EQ(a->label, "wired");
  EXPECT_EQ(a->partner.get(), &b);
  EXPECT_FALSE(b.activeSelf());
  EXPECT_EQ(listened, 1);
  wired->onSpeed.Invoke(9.5f);  // a call without "arg" takes the list's value
  EXPECT_FLOAT_EQ(a->speed, 9.5f);
  // Hit has its own "arg", so it ignores the 9.5 and adds 1 to the 3 from onOpen.
  EXPECT_EQ(a->hits, 4);
}

TEST_F(ContentTest, CallsToDestroyedTargetsAreSkipped) {
  Write("Test/Gone", R"({"components": [{"type": "Door",
      "onOpen": [{"target": {"ref": "a"}, "component": "Door", "method": "Open"}]}],
      "children": [{"id": "a", "name": "A", "components": [{"type": "Door"}]}]})");
  InstantiateResult r = Build("Test/Gone");
  ASSERT_TRUE(r.ok());
  Destroy(r.root->transform().Find("A")->gameObject());
  // Destroy takes effect by the end of the frame, so a step has to pass before the target is
  // really gone.
  Step();
  DoorAt(r.root)->onOpen.Invoke();  // must not touch the destroyed door
  SUCCEED();
}

struct BadCase {
  const char* name;
  const char* json;
  const char* expected;  // part of the error line
};

class ContentErrorTest : public ContentTest, public ::testing::WithParamInterface<BadCase> {};

// Build also expects the prefab to load, so these mistakes have to surface while instantiating,
// not while reading the file. Only the first error line is checked, and it must name the file as
// well as the mistake.
TEST_P(ContentErrorTest, NamesFileObjectComponentAndField) {
  Write("Test/Bad", GetParam().json);
  InstantiateResult r = Build("Test/Bad");
  ASSERT_FALSE(r.errors.empty());
  EXPECT_NE(r.errors[0].find("Test/Bad.json"), std::string::npos) << r.errors[0];
  EXPECT_NE(r.errors[0].find(GetParam().expected), std::string::npos) << r.errors[0];
}

// Every case is stored as Test/Bad, which is why SelfTemplate can refer to itself by that path.
// MissingArg fails because onOpen carries no value to pass on; the same call in onSpeed would take
// the list's float.
INSTANTIATE_TEST_SUITE_P(
    Errors, ContentErrorTest,
    ::testing::Values(
        BadCase{"UnknownField", R"({"name": "R", "components": [{"type": "Door", "sped": 1}]})",
                "object \"R\", component Door, field \"sped\": unknown field"},
        BadCase{"WrongType", R"({"name": "R", "components": [{"type": "Door", "hits": 1.5}]})",
                "field \"hits\": expected an integer"},
        BadCase{"UnknownComponent", R"({"name": "R", "components": [{"type": "Dor"}]})", "unknown component type \"Dor\""},
        BadCase{"UnresolvedRef", R"({"components": [{"type": "Door", "partner": {"ref": "nobody"}}]})",
                "reference \"nobody\" names no object"},
        BadCase{"UnknownTemplate", R"({"children": [{"template": "Test/Nothing"}]})", "no template \"Test/Nothing\""},
        BadCase{"SelfTemplate", R"({"children": [{"template": "Test/Bad"}]})", "contains itself"},
        BadCase{"UnknownMethod",
                R"({"components": [{"type": "Door", "onOpen": [{"target": {"ref": "me"}, "component": "Door", "method": "Opne"}]}], "id": "me"})",
                "Door has no entry point \"Opne\""},
        BadCase{"WrongArgType",
                R"({"id": "me", "components": [{"type": "Door", "onOpen": [{"target": {"ref": "me"}, "component": "Door", "method": "Hit", "arg": "x"}]}]})",
                "argument must be int"},
        BadCase{"MissingArg",
                R"({"id": "me", "components": [{"type": "Door", "onOpen": [{"target": {"ref": "me"}, "component": "Door", "method": "Hit"}]}]})",
                "needs an argument"},
        BadCase{"TargetLacksComponent",
                R"({"id": "me", "children": [{"id": "k"}], "components": [{"type": "Door", "onOpen": [{"target": {"ref": "k"}, "component": "Door", "method": "Open"}]}]})",
                "has no Door"},
        BadCase{"UnknownTemplateAsset", R"({"components": [{"type": "Door", "spawn": {"asset": "Test/None"}}]})",
                "no template \"Test/None\""}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST_F(ContentTest, ResourcePathsNeverLeaveTheirRoot) {
  fs::create_directories(root_ / "Outside");
  // This file exists just outside Resources, so a null for "../Outside/Secret" means the path was
  // refused, not that nothing was there.
  std::ofstream(root_ / "Outside" / "Secret.json") << R"({"name": "Secret"})";
  for (const char* path : {"../Outside/Secret", "/etc/passwd", "Test/../../Outside/Secret", "./Test/X", "Test//X", "a\\b", ""}) {
    std::string error;
    EXPECT_EQ(Resources::Load(path, error), nullptr) << path;
  }
}

TEST_F(ContentTest, TheFirstRootThatHasAPathWins) {
  // The second root lies beside root_, not inside it, so TearDown doesn't remove it and the test
  // has to. Its files are written directly because Write only reaches root_.
  const fs::path second = root_.string() + "_second";
  fs::create_directories(second / "Resources" / "Test");
  std::ofstream(second / "Resources" / "Test" / "Both.json") << R"({"name": "FromSecond"})";
  std::ofstream(second / "Resources" / "Test" / "OnlySecond.json") << R"({"name": "OnlySecond"})";
  Write("Test/Both", R"({"name": "FromFirst"})");
  Resources::SetContentRoots({root_, second});
  EXPECT_EQ(Build("Test/Both").root->name(), "FromFirst");
  EXPECT_EQ(Build("Test/OnlySecond").root->name(), "OnlySecond");
  fs::remove_all(second);
}

}  // namespace
}  // namespace wisp
