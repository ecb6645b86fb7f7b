// Reading glTF models: what a good file gives (hierarchy, mirrored axes, skin, morphs, clips),
// and a table of broken files each rejected with one line saying what is wrong.
#include <gtest/gtest.h>

#include <functional>

#include "platform/model/gltf_import.h"
#include "platform/render/model_renderer.h"
#include "platform/scene/transform.h"
#include "support/gltf_builder.h"
#include "support/headless.h"
#include "support/temp_models.h"

namespace wisp {
namespace {

using testing::GltfBuilder;
using testing::SkinnedBarParts;

// Shared by the tests below: model files are written through models, then read back with Import or
// by a ModelRenderer. Import returns null on failure and leaves the reason in error.
class GltfImportTest : public testing::HeadlessTest {
 protected:
  std::shared_ptr<Model> Import(const std::filesystem::path& file, std::string& error) { return ImportGltf(file, error); }
  testing::TempModels models;
};

// The same assertions run for both file names, so a .glb and a .gltf must give the same model.
// Expected values are in the world's axes, where x has the opposite sign to the file's.
TEST_F(GltfImportTest, AGoodFileGivesItsNodesSkinMorphsAndAnimationsInTheWorldsAxes) {
  for (const char* name : {"Bar.glb", "Bar.gltf"}) {
    std::string error;
    auto m = Import(models.Write(name, testing::SkinnedBar()), error);
    // This has to stop the test on failure, since the lines below dereference m.
    ASSERT_TRUE(m) << name << ": " << error;
    ASSERT_EQ(m->nodes.size(), 4u);
    EXPECT_EQ(m->roots, std::vector<int>{0});
    // The path joins the names from the root down to the node with slashes.
    EXPECT_EQ(m->NodePath(2), "Armature/Root/Tip");
    EXPECT_EQ(m->nodes[2].translation, Vec3(0, 1, 0));
    const ModelPrimitive& p = m->meshes.at(0).primitives.at(0);
    EXPECT_EQ(p.positions.size(), 48u);
    // 72 indices make 24 triangles.
    EXPECT_EQ(p.indices.size(), 72u);
    EXPECT_TRUE(p.skinned());
    ASSERT_EQ(p.targets.size(), 1u);
    EXPECT_FLOAT_EQ(p.targets[0].positions[47].x, -0.8f) << "x is mirrored";
    // Rewound with the mirror, so the triangle's front still faces out of the box.
    const Vec3 a = p.positions[p.indices[0]], b = p.positions[p.indices[1]], c = p.positions[p.indices[2]];
    // Mirroring one axis turns every triangle inside out unless its index order is swapped as
    // well. The cross product gives the side the first triangle faces, and the dot product is
    // positive only if that agrees with the stored normal.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), p.normals[p.indices[0]]), 0);
    ASSERT_EQ(m->skins.size(), 1u);
    // Matrices are indexed by column, so [1][3] is the translation of the second joint's inverse
    // bind matrix. It undoes the joint's offset of 1 along y.
    EXPECT_EQ(m->skins[0].inverseBind[1][3], Vec4(0, -1, 0, 1));
    EXPECT_NEAR(m->materials.at(0).baseColor.x, 0.8f, 1e-6);
    ASSERT_EQ(m->animations.size(), 1u);
    const ModelChannel& ch = m->animations[0].channels.at(0);
    EXPECT_EQ(ch.interpolation, ChannelInterpolation::Step);
    // Two keys of x, y, z, w: the identity, then a quarter turn about z. Mirroring x negates the y
    // and z parts of a quaternion, hence the minus sign.
    EXPECT_EQ(ch.values, (std::vector<float>{0, 0, 0, 1, 0, 0, -0.70710678f, 0.70710678f})) << "rotations mirrored";
  }
}

// Only the middle value of each key's triple is kept. The 9s stand in the tangents, so one of them
// in the result would mean the wrong part was read.
TEST_F(GltfImportTest, ACubicSplineChannelKeepsItsValueKeys) {
  GltfBuilder b = testing::SkinnedBar();
  // Per key: in-tangent, value, out-tangent.
  const std::vector<float> keys = {9, 9, 9, 9, 0, 0, 0, 1, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0, 1, 0, 9, 9, 9, 9};
  // Two keys of three VEC4 each make six elements, although there are still only two key times.
  b.doc["animations"][0]["samplers"][0]["output"] = b.Accessor(keys, GltfBuilder::kFloat, "VEC4", 6);
  b.doc["animations"][0]["samplers"][0]["interpolation"] = "CUBICSPLINE";
  std::string error;
  auto m = Import(models.Write("Cubic.glb", b), error);
  ASSERT_TRUE(m) << error;
  const ModelChannel& ch = m->animations.at(0).channels.at(0);
  EXPECT_EQ(ch.interpolation, ChannelInterpolation::CubicSpline);
  // The second key (0, 0, 1, 0) comes out with z negated. A zero that was negated still compares
  // equal to 0.
  EXPECT_EQ(ch.values, (std::vector<float>{0, 0, 0, 1, 0, 0, -1, 0}));
}

// The other tests write through models.Write; here the .gltf names a separate buffer file, which
// has to be found next to it.
TEST_F(GltfImportTest, ABufferBesideTheGltfFileIsRead) {
  std::string error;
  const auto file = testing::SkinnedBar().WriteGltf(models.root() / "Models" / "Split.gltf", "Split.bin");
  EXPECT_TRUE(Import(file, error)) << error;
}

// One way to spoil a good model. breakIt edits the builder's JSON before the file is written,
// using the accessor numbers in SkinnedBarParts to find the right entry.
struct BrokenFile {
  const char* name;
  std::function<void(GltfBuilder&, const SkinnedBarParts&)> breakIt;
  const char* message;  // a part of the line that says what is wrong
};

// The fixture already derives from gtest's Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in Test a second time.
class GltfBrokenFileTest : public GltfImportTest, public ::testing::WithParamInterface<BrokenFile> {};

// Each case starts from a fresh good model and spoils it, so the expected message can be traced to
// that one edit. SkinnedBar has to fill parts before breakIt uses them.
TEST_P(GltfBrokenFileTest, IsRejectedWithALineSayingWhatIsWrong) {
  SkinnedBarParts parts;
  GltfBuilder b = testing::SkinnedBar(&parts);
  GetParam().breakIt(b, parts);
  std::string error;
  EXPECT_FALSE(Import(models.Write("Broken.glb", b), error));
  // Only a part of the line is compared, so the text around it may change without touching the
  // table.
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
}

// Each case name becomes part of a gtest test name, so it must be unique and hold only letters and
// digits. To cover a new check in the importer, add a case with one edit and a telling piece of
// its message.
INSTANTIATE_TEST_SUITE_P(
    Cases, GltfBrokenFileTest,
    ::testing::Values(
        BrokenFile{"AccessorPastItsView", [](GltfBuilder& b, const SkinnedBarParts& p) { b.doc["accessors"][p.positions]["count"] = 1000000; },
                   "(POSITION of mesh \"Bar\", primitive 0): 1000000 elements from byte 0 run past the end of its bufferView"},
        BrokenFile{"AccessorOffsetPastItsView", [](GltfBuilder& b, const SkinnedBarParts& p) { b.doc["accessors"][p.normals]["byteOffset"] = 400; },
                   "run past the end of its bufferView"},
        BrokenFile{"ViewPastItsBuffer", [](GltfBuilder& b, const SkinnedBarParts& p) {
                     // The view is looked up through the accessor that uses it, so the case does
                     // not depend on the order in which the builder lays out its views.
                     b.doc["bufferViews"][b.doc["accessors"][p.weights]["bufferView"].get<int>()]["byteLength"] = 100000; },
                   "runs past the end of its buffer"},
        BrokenFile{"MissingBuffer", [](GltfBuilder& b, const SkinnedBarParts& p) {
                     b.doc["bufferViews"][b.doc["accessors"][p.indices]["bufferView"].get<int>()]["buffer"] = 3; },
                   "names buffer 3, which the file does not have"},
        BrokenFile{"MissingAccessor", [](GltfBuilder& b, const SkinnedBarParts&) { b.doc["meshes"][0]["primitives"][0]["indices"] = 99; },
                   "indices accessor out of bounds"},
        BrokenFile{"IndexPastTheVertices", [](GltfBuilder& b, const SkinnedBarParts&) {
                     // With 48 vertices the highest valid index is 47, so 48 is the smallest one
                     // that must be refused. It stands at place 2, which the message names.
                     b.doc["meshes"][0]["primitives"][0]["indices"] = b.Accessor(std::vector<uint16_t>{0, 1, 48}, GltfBuilder::kUnsignedShort, "SCALAR", 3); },
                   "index 2 is 48, not below the vertex count 48"},
        BrokenFile{"JointPastTheSkin", [](GltfBuilder& b, const SkinnedBarParts&) {
                     // Four joint numbers per vertex, so 4 * 30 is the first one of vertex 30. The
                     // skin has two joints, which leaves only 0 and 1 valid.
                     std::vector<uint8_t> joints(48 * 4, 0);
                     joints[4 * 30] = 7;
                     b.doc["meshes"][0]["primitives"][0]["attributes"]["JOINTS_0"] = b.Accessor(joints, GltfBuilder::kUnsignedByte, "VEC4", 48); },
                   "vertex 30 names joint 7, but skin 0 has 2 joints"},
        BrokenFile{"InverseBindCountUnlikeJoints", [](GltfBuilder& b, const SkinnedBarParts& p) { b.doc["accessors"][p.inverseBind]["count"] = 1; },
                   "(inverse bind matrices of skin 0) has 1 elements, not 2"},
        BrokenFile{"MorphTargetCountUnlikeVertices", [](GltfBuilder& b, const SkinnedBarParts& p) { b.doc["accessors"][p.morph]["count"] = 10; },
                   "(POSITION of morph target 0 of mesh \"Bar\", primitive 0) has 10 elements, not 48"},
        BrokenFile{"PositionsNotFloats", [](GltfBuilder& b, const SkinnedBarParts& p) { b.doc["accessors"][p.positions]["componentType"] = GltfBuilder::kUnsignedShort; },
                   "has component type 5123, which this use does not allow"},
        BrokenFile{"WeightsAsVec3", [](GltfBuilder& b, const SkinnedBarParts& p) { b.doc["accessors"][p.weights]["type"] = "VEC3"; },
                   "(WEIGHTS_0 of mesh \"Bar\", primitive 0) holds VEC3 elements, not VEC4"},
        BrokenFile{"KeyTimesGoingBack", [](GltfBuilder& b, const SkinnedBarParts&) {
                     // The count still matches the two key values, so only the order of the times
                     // is wrong.
                     b.doc["animations"][0]["samplers"][0]["input"] = b.Accessor(std::vector<float>{1, 0}, GltfBuilder::kFloat, "SCALAR", 2); },
                   "animation \"Bend\", channel 0: key times must increase"},
        BrokenFile{"KeyValuesShort", [](GltfBuilder& b, const SkinnedBarParts& p) { b.doc["accessors"][p.rotations]["count"] = 1; },
                   "(key values of animation \"Bend\", channel 0) has 1 elements, not 2"},
        BrokenFile{"TooManyJoints", [](GltfBuilder& b, const SkinnedBarParts&) {
                     // The skin already has two joints, so kMaxJoints more go past the limit
                     // whatever its value. The inverse bind count no longer matches either, but
                     // the joint limit is what must be reported.
                     for (int i = 0; i < kMaxJoints; ++i) b.doc["skins"][0]["joints"].push_back(1); },
                   "joints, more than the 48 drawn"},
        BrokenFile{"NodeWithTwoParents", [](GltfBuilder& b, const SkinnedBarParts&) { b.doc["nodes"][3]["children"] = {2}; },
                   "node 2 has two parents"},
        BrokenFile{"LinesNotTriangles", [](GltfBuilder& b, const SkinnedBarParts&) { b.doc["meshes"][0]["primitives"][0]["mode"] = 1; },
                   "draws mode 1; only triangles are read"}),
    [](const ::testing::TestParamInfo<BrokenFile>& i) { return i.param.name; });

// These files are damaged as a whole rather than in one entry. The wording of the error is left
// open; it only has to be there and fit on one line.
TEST_F(GltfImportTest, FilesTheParserCannotReadAreRejected) {
  const auto glb = models.Write("Whole.glb", testing::SkinnedBar());
  std::string bytes;
  {
    // The inner block closes the file once it is read. The stream buffer iterators copy raw bytes,
    // where formatted reading would skip whitespace.
    std::ifstream in(glb, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const auto write = [&](const char* name, const std::string& data) {
    const auto file = models.root() / "Models" / name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed on.
    std::ofstream(file, std::ios::binary) << data;
    return file;
  };
  for (const auto& file : {write("Truncated.glb", bytes.substr(0, bytes.size() / 2)), write("Empty.glb", ""),
                           write("Words.gltf", "not a model"),
                           testing::SkinnedBar().WriteGltf(models.root() / "Models" / "NoBin.gltf", "NoBin.bin", false)}) {
    std::string error;
    EXPECT_FALSE(Import(file, error)) << file;
    EXPECT_FALSE(error.empty()) << file;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// Two renderers name the same bad file, and several steps pass, yet its error may appear in the
// log only once.
TEST_F(GltfImportTest, ARendererOfABadFileLogsOneLineNamingItAndDrawsNothing) {
  SkinnedBarParts parts;
  GltfBuilder b = testing::SkinnedBar(&parts);
  // The model has 48 vertices, so a count of 5000 runs past the data.
  b.doc["accessors"][parts.positions]["count"] = 5000;
  models.Write("Bad.glb", b);
  ModelRenderer& r = testing::AddModel("Statue", "Bad.glb");
  testing::AddModel("Second Statue", "Bad.glb");
  Step(3);
  int lines = 0;
  for (const std::string& l : log)
    if (l.find("Bad.glb: accessor 0 (POSITION of mesh \"Bar\", primitive 0): 5000 elements") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1) << "once for the file, not once per renderer";
  // A rejected file leaves the renderer without a model and with no child objects for its nodes.
  EXPECT_EQ(r.loadedModel(), nullptr);
  EXPECT_EQ(r.transform().childCount(), 0);
  // No Step comes in between, so the line must already be logged when AddModel returns.
  testing::AddModel("Lost Statue", "Missing.glb");
  EXPECT_TRUE(LoggedContaining("model \"Missing.glb\" not found in Models/"));
}

TEST_F(GltfImportTest, TheRendererMakesTheNodesAsChildObjectsAndKeepsWeightsInRange) {
  models.Write("Bar.glb", testing::SkinnedBar());
  ModelRenderer& r = testing::AddModel("Statue", "Bar.glb");
  // The path starts below the renderer's own object, so "Statue" is not part of it.
  Transform* tip = r.transform().Find("Armature/Root/Tip");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->localPosition(), Vec3(0, 1, 0));
  // NodeTransform takes the node's index in the model, the same 2 that NodePath names as Tip.
  EXPECT_EQ(r.NodeTransform(2), tip);
  EXPECT_EQ(r.blendShapeCount(), 1);
  // Weights run up to 100, so 140 is cut to 100.
  r.SetBlendShapeWeight(0, 140);
  EXPECT_EQ(r.GetBlendShapeWeight(0), 100);
  // The model has one blend shape. Setting another index is ignored and must not grow the list,
  // and reading it gives 0.
  r.SetBlendShapeWeight(3, 50);  // no such target
  EXPECT_EQ(r.GetBlendShapeWeight(3), 0);
  EXPECT_EQ(r.blendShapeWeights.size(), 1u);
}

}  // namespace
}  // namespace wisp
