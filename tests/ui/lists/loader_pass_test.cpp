#include "ui/lists/loader_pass.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarveny {
namespace {

using States = std::vector<LoaderItemState>;

// count items, the ones in [visibleFrom, visibleTo) visible, those in [loadedFrom,
// loadedTo) loaded.
States MakeStates(size_t count, size_t visibleFrom, size_t visibleTo, size_t loadedFrom, size_t loadedTo) {
    States states(count);
    for (size_t i = 0; i < count; ++i) {
        states[i].visible = i >= visibleFrom && i < visibleTo;
        states[i].loaded = i >= loadedFrom && i < loadedTo;
    }
    return states;
}

std::vector<size_t> Range(size_t from, size_t to) {
    std::vector<size_t> indices;
    for (size_t i = from; i < to; ++i) {
        indices.push_back(i);
    }
    return indices;
}

std::vector<size_t> Concat(std::vector<size_t> a, const std::vector<size_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct PassCase {
    std::string name;
    std::function<States()> states;
    std::vector<size_t> unload;
    // The first items the loader reads, in order.
    std::vector<size_t> firstLoads;
};

const PassCase kPassCases[] = {
    {"empty list loads nothing", [] { return States{}; }, {}, {}},
    {"items not on screen are never read", [] { return MakeStates(10, 0, 0, 0, 0); }, {}, {}},
    {"visible unloaded items first, then neighbours", [] { return MakeStates(10, 2, 6, 0, 3); }, {},
     {3, 4, 5, 6, 7, 8, 9}},
    {"selected first",
     [] {
         States states = MakeStates(10, 0, 6, 0, 0);
         states[4].preferred = true;
         return states;
     },
     {}, {4, 0, 1, 2, 3, 5}},
    {"a failed item does not block later ones",
     [] {
         States states = MakeStates(5, 0, 5, 0, 0);
         states[0].loaded = states[0].keepsPicture = true;
         return states;
     },
     {}, {1, 2, 3, 4}},
    {"view moved past 400 loaded: 100 from the front, the visible ones read",
     [] { return MakeStates(420, 400, 410, 0, 400); }, Range(0, 100), Range(400, 410)},
    {"view in the middle: 50 from each end",
     [] {
         States states = MakeStates(410, 200, 210, 0, 410);
         for (size_t i = 200; i < 210; ++i) {
             states[i].loaded = false;
         }
         return states;
     },
     Concat(Range(0, 50), {409, 408, 407, 406, 405, 404, 403, 402, 401, 400, 399, 398, 397, 396, 395,
                           394, 393, 392, 391, 390, 389, 388, 387, 386, 385, 384, 383, 382, 381, 380,
                           379, 378, 377, 376, 375, 374, 373, 372, 371, 370, 369, 368, 367, 366, 365,
                           364, 363, 362, 361, 360}),
     Range(200, 210)},
    {"the remainder from the other end when one has fewer than 50",
     [] {
         States states = MakeStates(300, 20, 30, 0, 300);
         for (size_t i = 20; i < 30; ++i) {
             states[i].loaded = false;
         }
         return states;
     },
     Concat(Range(0, 20), {299, 298, 297, 296, 295, 294, 293, 292, 291, 290, 289, 288, 287, 286, 285,
                           284, 283, 282, 281, 280, 279, 278, 277, 276, 275, 274, 273, 272, 271, 270,
                           269, 268, 267, 266, 265, 264, 263, 262, 261, 260, 259, 258, 257, 256, 255,
                           254, 253, 252, 251, 250, 249, 248, 247, 246, 245, 244, 243, 242, 241, 240,
                           239, 238, 237, 236, 235, 234, 233, 232, 231, 230, 229, 228, 227, 226, 225,
                           224, 223, 222, 221, 220}),
     Range(20, 30)},
    {"items given their pictures survive the budget",
     [] {
         States states = MakeStates(310, 300, 310, 0, 300);
         for (size_t i = 0; i < 300; ++i) {
             states[i].keepsPicture = true;
         }
         return states;
     },
     {}, Range(300, 310)},
    {"neighbours alternate, nearest first, before the visible run first",
     [] { return MakeStates(12, 4, 6, 4, 6); }, {}, {3, 6, 2, 7, 1, 8, 0, 9, 10, 11}},
    {"nothing before: only after", [] { return MakeStates(20, 0, 5, 0, 5); }, {}, Range(5, 20)},
    {"preloading stops at 250 loaded", [] { return MakeStates(300, 100, 110, 0, 250); }, {}, {}},
};

class LoaderPassTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(LoaderPassTest, PlansTheUnloadsAndTheLoadOrder) {
    const PassCase& test = GetParam();
    const States states = test.states();
    EXPECT_EQ(PlanUnloads(states), test.unload);
    std::vector<size_t> order = PlanLoadOrder(states, states.size());
    order.resize(std::min(order.size(), test.firstLoads.size()));
    EXPECT_EQ(order, test.firstLoads);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoaderPassTest, ::testing::ValuesIn(kPassCases),
                         [](const ::testing::TestParamInfo<PassCase>& info) {
                             std::string name;
                             for (char c : info.param.name) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(LoaderPassRunTest, PreloadingStopsWhereTheBudgetIsReached) {
    const States states = MakeStates(400, 0, 10, 0, 0);
    EXPECT_EQ(PlanLoadOrder(states, 1000).size(), kLoaderBudget);
    EXPECT_EQ(PlanLoadOrder(states, 7), Range(0, 7)) << "the limit cuts the order";
}

}  // namespace
}  // namespace tarveny
