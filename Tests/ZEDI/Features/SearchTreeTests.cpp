#include "ZEDI/Features/SearchTree.h"

#include "DataSetFiles.h"
#include "ZEDI/Base/KitStream.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

using DataSetWriter::BuildSearchTree;
using DataSetWriter::SearchFileNode;
using DataSetWriter::SearchFileTree;
using DataSetWriter::WriteSearchFile;

void PutU32(std::vector<uint8_t>* bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        (*bytes)[offset + i] = uint8_t(value >> (8 * i));
    }
}

FeatureRecord Feature(std::initializer_list<int> leading)
{
    FeatureRecord feature{};
    std::copy(leading.begin(), leading.end(), feature.descriptor);
    feature.inverseNorm = DescriptorInverseNorm(feature.descriptor);
    return feature;
}

FeatureRecord RandomFeature(std::mt19937& random)
{
    FeatureRecord feature{};
    for (int8_t& d : feature.descriptor) {
        d = int8_t(int(random() % 256) - 128);
    }
    feature.inverseNorm = DescriptorInverseNorm(feature.descriptor);
    return feature;
}

class SearchTreeTest : public DataSetDirectory {
protected:
    bool Load(SearchTree* tree, const std::vector<uint8_t>& bytes)
    {
        KitStream* stream = GetKitStorageManager()->Open(PlainPath(Write("config.src", bytes)), 0);
        const bool loaded = tree->Load(&features_, stream);
        KitRelease(stream);
        return loaded;
    }

    bool Load(SearchTree* tree, const SearchFileTree& file, uint32_t width)
    {
        std::vector<uint8_t> bytes;
        return WriteSearchFile(file, width, &bytes) && Load(tree, bytes);
    }

    // A root with two children: leaf 1 holds features 0 and 1, leaf 2
    // features 2 to 6 (listed as 6, 2, 3, 4, 5 in the index array).
    SearchFileTree TwoLeafTree()
    {
        features_.features = {Feature({100}), Feature({90, 10}), Feature({0, 100}), Feature({0, 100}),
                              Feature({0, 80, 20}), Feature({0, 50, 50}), Feature({0, 100})};
        SearchFileTree tree;
        tree.nodes.resize(3);
        tree.nodes[0].entryCount = 2;
        tree.nodes[0].entries[0] = 1;
        tree.nodes[0].entries[1] = 2;
        tree.nodes[1].descriptor[0] = 100;
        tree.nodes[1].entries[2] = 2;
        tree.nodes[2].descriptor[1] = 100;
        tree.nodes[2].entries[1] = 2;
        tree.nodes[2].entries[2] = 5;
        tree.indices = {0, 1, 6, 2, 3, 4, 5};
        return tree;
    }

    FeatureSet features_;
};

TEST_F(SearchTreeTest, DescendsToTheNearestChildAndKeepsTheLeafsFeaturesByDistance)
{
    SearchTree tree;
    ASSERT_TRUE(Load(&tree, TwoLeafTree(), 4));
    EXPECT_EQ(tree.loaded, 1);
    EXPECT_GE(tree.loadTime, 0);
    BestMatchList best;
    tree.Query(Feature({0, 100}), &best, 10.0f);
    // Five candidates: one group of four and one single comparison.
    EXPECT_EQ(tree.candidatesExamined, 5u);
    ASSERT_EQ(best.count, 5u);
    const FeatureRecord* f = features_.features.data();
    // Equal distances keep the candidates' order: 6, 2, 3.
    EXPECT_EQ(best.entries[0].feature, f + 6);
    EXPECT_EQ(best.entries[1].feature, f + 2);
    EXPECT_EQ(best.entries[2].feature, f + 3);
    EXPECT_EQ(best.entries[3].feature, f + 4);
    EXPECT_EQ(best.entries[4].feature, f + 5);
    EXPECT_NEAR(best.entries[0].distance, 0.0f, 1e-6f);
    const float d5 = 2.0f - 2.0f * (50.0f * 100.0f) * f[5].inverseNorm * 0.01f;
    EXPECT_NEAR(best.entries[4].distance, d5, 1e-6f);

    tree.Query(Feature({0, 100}), &best, 0.2f);
    EXPECT_EQ(best.count, 4u) << "the farthest candidate lies beyond the limit";
}

TEST_F(SearchTreeTest, ChildrenAtTheSameDistanceSendTheQueryToTheFirst)
{
    SearchFileTree file = TwoLeafTree();
    std::memcpy(file.nodes[2].descriptor, file.nodes[1].descriptor, 36);
    SearchTree tree;
    ASSERT_TRUE(Load(&tree, file, 4));
    BestMatchList best;
    tree.Query(Feature({0, 0, 100}), &best, 10.0f);
    EXPECT_EQ(tree.candidatesExamined, 2u);
    ASSERT_EQ(best.count, 2u);
    EXPECT_EQ(best.entries[0].feature, &features_.features[0]);
}

TEST_F(SearchTreeTest, ALeafOfManyCandidatesKeepsTheEightNearestEarlierFirst)
{
    std::mt19937 random(11);
    const FeatureRecord query = RandomFeature(random);
    for (int i = 0; i < 30; ++i) {
        features_.features.push_back(i % 7 == 3 ? query : RandomFeature(random));
    }
    SearchFileTree file;
    file.nodes.resize(1);
    file.nodes[0].entries[2] = 30;
    for (uint32_t i = 0; i < 30; ++i) {
        file.indices.push_back(29 - i);
    }
    SearchTree tree;
    ASSERT_TRUE(Load(&tree, file, 2));
    BestMatchList best;
    tree.Query(query, &best, 10.0f);
    ASSERT_EQ(best.count, 8u);

    std::vector<std::pair<float, uint32_t>> expected;
    for (uint32_t k = 0; k < 30; ++k) {
        const FeatureRecord& f = features_.features[file.indices[k]];
        int32_t dot = 0;
        for (int i = 0; i < 36; ++i) {
            dot += query.descriptor[i] * f.descriptor[i];
        }
        expected.emplace_back(std::fabs(2.0f - 2.0f * query.inverseNorm * f.inverseNorm * float(dot)), k);
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (uint32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(best.entries[i].feature, &features_.features[file.indices[expected[i].second]]) << i;
        EXPECT_FLOAT_EQ(best.entries[i].distance, expected[i].first) << i;
    }
}

TEST_F(SearchTreeTest, WidthTwoAndWidthFourTreesAnswerAlike)
{
    std::mt19937 random(5);
    for (int i = 0; i < 600; ++i) {
        features_.features.push_back(RandomFeature(random));
    }
    std::vector<const int8_t*> descriptors;
    for (const FeatureRecord& f : features_.features) {
        descriptors.push_back(f.descriptor);
    }
    const SearchFileTree file = BuildSearchTree(descriptors, 10, 12);
    ASSERT_GT(file.nodes.size(), 11u) << "the tree has more than one level";
    SearchTree wide;
    SearchTree compact;
    ASSERT_TRUE(Load(&wide, file, 4));
    ASSERT_TRUE(Load(&compact, file, 2));
    EXPECT_EQ(wide.nodes.size(), compact.nodes.size());
    EXPECT_EQ(wide.indices, compact.indices);
    uint32_t found = 0;
    for (int q = 0; q < 300; ++q) {
        FeatureRecord query = q % 2 == 0 ? features_.features[random() % 600] : RandomFeature(random);
        BestMatchList a;
        BestMatchList b;
        wide.Query(query, &a, 2.0f);
        compact.Query(query, &b, 2.0f);
        ASSERT_EQ(a.count, b.count);
        for (uint32_t i = 0; i < a.count; ++i) {
            EXPECT_EQ(a.entries[i].feature, b.entries[i].feature);
            EXPECT_EQ(a.entries[i].distance, b.entries[i].distance);
        }
        found += q % 2 == 0 && a.count > 0 && a.entries[0].distance < 1e-5f;
    }
    EXPECT_EQ(wide.candidatesExamined, compact.candidatesExamined);
    EXPECT_EQ(found, 150u) << "a stored feature is found as its own nearest";
}

TEST_F(SearchTreeTest, WithoutAFeatureSetAQueryFindsNothing)
{
    SearchTree tree;
    ASSERT_TRUE(Load(&tree, TwoLeafTree(), 4));
    ASSERT_TRUE(tree.Reset());
    EXPECT_EQ(tree.featureSet, nullptr);
    EXPECT_EQ(tree.loaded, 1);
    BestMatchList best;
    best.count = 3;
    tree.Query(Feature({100}), &best, 10.0f);
    EXPECT_EQ(best.count, 0u);
    EXPECT_FALSE(tree.Load(&features_, nullptr));
    EXPECT_FALSE(tree.Build(&features_));
}

struct Corruption
{
    const char* what;
    // Applied to the file's bytes (width in the second argument) or, when
    // set, to the tree before it is written.
    std::function<void(std::vector<uint8_t>*, uint32_t)> bytes;
    std::function<void(SearchFileTree*)> tree;
};

void PrintTo(const Corruption& corruption, std::ostream* out)
{
    *out << corruption.what;
}

class SearchFileCorruptionTest : public SearchTreeTest,
                                 public ::testing::WithParamInterface<std::tuple<Corruption, uint32_t>> {};

TEST_P(SearchFileCorruptionTest, FailsTheLoad)
{
    const auto& [corruption, width] = GetParam();
    SearchFileTree file = TwoLeafTree();
    SearchTree tree;
    ASSERT_TRUE(Load(&tree, file, width)) << "the unaltered file must load";
    if (corruption.tree) {
        corruption.tree(&file);
    }
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(WriteSearchFile(file, width, &bytes));
    if (corruption.bytes) {
        corruption.bytes(&bytes, width);
    }
    SearchTree fresh;
    EXPECT_FALSE(Load(&fresh, bytes)) << corruption.what;
    EXPECT_EQ(fresh.loaded, 0);
}

const size_t kIndices = DataSetWriter::kSearchFileNodeBlockOffset;  // plus the node block
size_t IndicesTag(uint32_t width)
{
    return kIndices + 3 * (36 + 4 + 10 * width);
}

const Corruption kSearchFileCorruptions[] = {
    {"tag", [](auto* b, uint32_t) { (*b)[6] = '2'; }, {}},
    {"header cut short", [](auto* b, uint32_t) { b->resize(30); }, {}},
    {"format word 8", [](auto* b, uint32_t) { PutU32(b, 7, 8); }, {}},
    {"width word 3", [](auto* b, uint32_t) { PutU32(b, 11, 3); }, {}},
    {"descriptor length 35", [](auto* b, uint32_t) { PutU32(b, 15, 35); }, {}},
    {"entry maximum 9", [](auto* b, uint32_t) { PutU32(b, 19, 9); }, {}},
    {"node count beyond the node block", [](auto* b, uint32_t) { PutU32(b, 23, 4); }, {}},
    {"no nodes", [](auto* b, uint32_t) { PutU32(b, 23, 0); }, {}},
    {"node block beyond the file", [](auto* b, uint32_t) { PutU32(b, 31, 0x7FFFFFFF); }, {}},
    {"node block cut short", [](auto* b, uint32_t w) { b->resize(IndicesTag(w) - 1); }, {}},
    {"indices tag", [](auto* b, uint32_t w) { (*b)[IndicesTag(w)] = 'i'; }, {}},
    {"index count beyond the file", [](auto* b, uint32_t) { PutU32(b, 27, 0x40000000); }, {}},
    {"index array cut short", [](auto* b, uint32_t) { b->pop_back(); }, {}},
    {"eleven children", {}, [](SearchFileTree* t) { t->nodes[0].entryCount = 11; }},
    {"inner node without children", {}, [](SearchFileTree* t) { t->nodes[0].entryCount = 0; }},
    {"child link to the root", {}, [](SearchFileTree* t) { t->nodes[0].entries[1] = 0; }},
    {"child link beyond the nodes", {}, [](SearchFileTree* t) { t->nodes[0].entries[1] = 3; }},
    {"cycle", {},
     [](SearchFileTree* t) {
         t->nodes[2].entryCount = 1;
         t->nodes[2].entries[0] = 2;
     }},
    {"leaf range beyond the indices", {}, [](SearchFileTree* t) { t->nodes[2].entries[2] = 6; }},
    {"leaf range that wraps", {}, [](SearchFileTree* t) { t->nodes[2].entries[1] = 0xFFFF; }},
    {"feature index beyond the features", {}, [](SearchFileTree* t) { t->indices[4] = 7; }},
};

INSTANTIATE_TEST_SUITE_P(EveryField, SearchFileCorruptionTest,
                         ::testing::Combine(::testing::ValuesIn(kSearchFileCorruptions), ::testing::Values(4u, 2u)));

} // namespace
