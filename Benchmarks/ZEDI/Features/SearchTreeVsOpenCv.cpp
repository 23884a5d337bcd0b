// The data set's descriptor search tree beside cv::flann::Index (four
// randomised k-d trees) and cv::BFMatcher(NORM_L2), on the same clustered unit
// descriptors and noisy queries. Counters: "ratio_flann" and "ratio_bf" (our
// time over theirs), "qps" (our queries per second), and recall@8 of each
// against the exact eight nearest ("recall", "recall_flann"; brute force is
// exact). One thread each, timed in the thread's processor time as the
// pairs of PairedTiming.h are. The second argument is the largest leaf of our
// tree: 16 as the data-set tool builds it, and larger leaves, which examine
// more candidates per query. FLANN is timed at the checks that bring its
// recall nearest ours, "flann_checks" (a k-d tree's checks count the points
// it examines, so any recall can be met; a k-means tree's single leaf
// already recalls more than a small-leaved tree of ours); "recall_matched"
// is 1 where the two recalls are within 0.03, the rows at equal quality.

#include "Tools/DataSetWriter/SearchFileWriter.h"
#include "ZEDI/Base/KitMemoryMappedStream.h"
#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Features/SearchTree.h"

#include "../PairedTiming.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/flann.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <map>
#include <set>
#include <vector>

namespace
{

constexpr int kQueries = 1000;

struct SearchScene
{
    FeatureSet features;
    SearchTree tree;
    std::vector<FeatureRecord> queries;
    cv::Mat stored;  // unit rows, CV_32F
    cv::Mat asked;
    std::vector<std::set<int>> exact;  // the eight nearest of each query
};

cv::Mat UnitRows(const std::vector<const FeatureRecord*>& records)
{
    cv::Mat rows(int(records.size()), 36, CV_32F);
    for (int i = 0; i < rows.rows; ++i)
        for (int k = 0; k < 36; ++k)
            rows.at<float>(i, k) = records[size_t(i)]->descriptor[k] * records[size_t(i)]->inverseNorm;
    return rows;
}

// Features around 300 cluster centres, as a data set of many targets gives;
// queries are stored features with noise.
SearchScene& Scene(int64_t count, int64_t leafSize)
{
    static std::map<std::pair<int64_t, int64_t>, SearchScene> scenes;
    auto found = scenes.find({count, leafSize});
    if (found != scenes.end())
        return found->second;
    SearchScene& scene = scenes[{count, leafSize}];
    std::mt19937 random(17);
    std::normal_distribution<float> noise(0.0f, 12.0f);
    std::vector<std::vector<float>> centres(300, std::vector<float>(36));
    std::uniform_real_distribution<float> centre(-90.0f, 90.0f);
    for (auto& c : centres)
        for (float& v : c)
            v = centre(random);
    const auto noisy = [&](const int8_t* base, int8_t* out, float scale) {
        for (int k = 0; k < 36; ++k)
            out[k] = int8_t(std::clamp(base[k] + noise(random) * scale, -127.0f, 127.0f));
    };
    scene.features.features.resize(size_t(count));
    for (FeatureRecord& f : scene.features.features)
    {
        const auto& c = centres[random() % centres.size()];
        int8_t base[36];
        for (int k = 0; k < 36; ++k)
            base[k] = int8_t(std::clamp(c[size_t(k)], -127.0f, 127.0f));
        noisy(base, f.descriptor, 2.0f);
        f.inverseNorm = DescriptorInverseNorm(f.descriptor);
    }
    std::vector<const int8_t*> descriptors;
    std::vector<const FeatureRecord*> records;
    for (const FeatureRecord& f : scene.features.features)
    {
        descriptors.push_back(f.descriptor);
        records.push_back(&f);
    }
    std::vector<uint8_t> bytes;
    DataSetWriter::WriteSearchFile(DataSetWriter::BuildSearchTree(descriptors, 10, uint32_t(leafSize)), 4, &bytes);
    KitMemoryStream* memory = KitMemoryStream::Create(uint32_t(bytes.size()), 16);
    memory->AddRef();
    std::memcpy(memory->Data(), bytes.data(), bytes.size());
    KitMemoryMappedStream stream(memory);
    KitReleaseObject(memory);
    scene.tree.Load(&scene.features, &stream);

    std::vector<const FeatureRecord*> queryRecords;
    for (int q = 0; q < kQueries; ++q)
    {
        FeatureRecord query{};
        noisy(scene.features.features[random() % size_t(count)].descriptor, query.descriptor, 1.0f);
        query.inverseNorm = DescriptorInverseNorm(query.descriptor);
        scene.queries.push_back(query);
    }
    for (const FeatureRecord& q : scene.queries)
        queryRecords.push_back(&q);
    scene.stored = UnitRows(records);
    scene.asked = UnitRows(queryRecords);
    std::vector<std::vector<cv::DMatch>> matches;
    cv::BFMatcher(cv::NORM_L2).knnMatch(scene.asked, scene.stored, matches, 8);
    for (const auto& list : matches)
    {
        std::set<int> nearest;
        for (const cv::DMatch& m : list)
            nearest.insert(m.trainIdx);
        scene.exact.push_back(nearest);
    }
    return scene;
}

// Recall@8 of our answers and of FLANN's (indices, a row of eight per query).
double OurRecall(const SearchScene& scene, const std::vector<BestMatchList>& ours)
{
    double found = 0.0;
    const FeatureRecord* first = scene.features.features.data();
    for (size_t q = 0; q < scene.queries.size(); ++q)
        for (uint32_t i = 0; i < ours[q].count; ++i)
            found += double(scene.exact[q].count(int(ours[q].entries[i].feature - first)));
    return found / (8.0 * double(scene.queries.size()));
}

double FlannRecall(const SearchScene& scene, const cv::Mat& indices)
{
    double found = 0.0;
    for (size_t q = 0; q < scene.queries.size(); ++q)
        for (int i = 0; i < 8; ++i)
            found += double(scene.exact[q].count(indices.at<int>(int(q), i)));
    return found / (8.0 * double(scene.queries.size()));
}

void SearchTreeVsFlannAndBruteForce(benchmark::State& state)
{
    cv::setNumThreads(1);
    SearchScene& scene = Scene(state.range(0), state.range(1));
    cv::flann::Index flann(scene.stored, cv::flann::KDTreeIndexParams(4));
    cv::BFMatcher brute(cv::NORM_L2);
    cv::Mat indices;
    cv::Mat distances;
    std::vector<std::vector<cv::DMatch>> bruteMatches;
    std::vector<BestMatchList> ours(scene.queries.size());
    for (size_t q = 0; q < scene.queries.size(); ++q)
        scene.tree.Query(scene.queries[q], &ours[q], 4.0f);
    const double recall = OurRecall(scene, ours);
    // FLANN's recall rises with its checks: the fewest that reach ours
    // (doubling, then halving the step), or the one below if it is nearer.
    const auto flannRecallAt = [&](int tried) {
        flann.knnSearch(scene.asked, indices, distances, 8, cv::flann::SearchParams(tried));
        return FlannRecall(scene, indices);
    };
    int high = 8;
    while (high < (1 << 16) && flannRecallAt(high) < recall)
        high *= 2;
    int low = high / 2;
    while (high - low > 1)
    {
        const int middle = (low + high) / 2;
        (flannRecallAt(middle) < recall ? low : high) = middle;
    }
    const double highRecall = flannRecallAt(high), lowRecall = flannRecallAt(low);
    const bool lowNearer = std::abs(lowRecall - recall) < std::abs(highRecall - recall);
    const int checks = lowNearer ? low : high;
    const double nearest = lowNearer ? lowRecall : highRecall;
    const cv::flann::SearchParams searchParams(checks);
    scene.tree.candidatesExamined = 0;
    double oursSeconds = 0.0, flannSeconds = 0.0, bruteSeconds = 0.0;
    for (auto _ : state)
    {
        const double t0 = ThreadSeconds();
        for (size_t q = 0; q < scene.queries.size(); ++q)
            scene.tree.Query(scene.queries[q], &ours[q], 4.0f);
        benchmark::DoNotOptimize(ours.data());
        const double t1 = ThreadSeconds();
        flann.knnSearch(scene.asked, indices, distances, 8, searchParams);
        const double t2 = ThreadSeconds();
        brute.knnMatch(scene.asked, scene.stored, bruteMatches, 8);
        const double t3 = ThreadSeconds();
        oursSeconds += t1 - t0;
        flannSeconds += t2 - t1;
        bruteSeconds += t3 - t2;
    }
    state.counters["recall"] = OurRecall(scene, ours);
    state.counters["recall_flann"] = FlannRecall(scene, indices);
    state.counters["flann_checks"] = checks;
    state.counters["recall_matched"] = std::abs(nearest - recall) <= 0.03 ? 1 : 0;
    state.counters["ratio_flann"] = oursSeconds / flannSeconds;
    state.counters["ratio_bf"] = oursSeconds / bruteSeconds;
    state.counters["qps"] = double(state.iterations()) * double(scene.queries.size()) / oursSeconds;
    state.counters["candidates_per_query"] =
        double(scene.tree.candidatesExamined) / (double(state.iterations()) * double(scene.queries.size()));
    scene.tree.candidatesExamined = 0;
}

} // namespace

BENCHMARK(SearchTreeVsFlannAndBruteForce)
    ->ArgsProduct({{2000, 10000}, {16, 32, 64, 128}})
    ->ArgNames({"features", "leaf"})
    ->Unit(benchmark::kMillisecond);
