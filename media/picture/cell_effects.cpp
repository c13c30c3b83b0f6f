#include "media/picture/cell_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/parallel/parallel_rows.h"
#include "core/picture/picture.h"
#include "core/progress_hooks.h"
#include "media/picture/frame_builder.h"
#include "media/picture/row_progress.h"
#include "platform/msvc_random.h"

namespace tarveny {
namespace {

constexpr int32_t kNoSeed = -1;

struct Seed {
    int32_t x;
    int32_t y;
};

// The seeds sorted into a grid of g × g square cells of side c, each cell keeping its
// seeds in the order they were made.
class CrystalGrid {
  public:
    CrystalGrid(const std::vector<Seed>& seeds, int32_t width, int32_t height) : seeds_(seeds) {
        const auto half = static_cast<int64_t>(seeds.size()) / 2;
        cells_ = std::max<int32_t>(static_cast<int32_t>(std::sqrt(static_cast<double>(half))), 1);
        side_ = std::max(width / cells_, height / cells_) + 1;
        lists_.resize(static_cast<std::size_t>(cells_) * cells_);
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            lists_[CellIndex(seeds[i].x / side_, seeds[i].y / side_)].push_back(static_cast<int32_t>(i));
        }
    }

    // The nearest seed by the ring search: ring k holds the cells at Chebyshev distance k
    // (see VisitRing); the search stops after ring 1 once a seed is found (part of the
    // effect's look), else when a ring has no cell inside the grid.
    int32_t NearestSeed(int32_t x, int32_t y) const {
        Best best;
        for (int32_t ring = 0;; ++ring) {
            bool anyInside = false;
            VisitRing(x / side_, y / side_, ring, [&](int32_t column, int32_t row) {
                anyInside |= TryCell(column, row, x, y, best);
            });
            if (ring > 0 && (!anyInside || best.seed != kNoSeed)) {
                return best.seed;
            }
        }
    }

    // NearestSeed of every pixel of rows first .. end − 1, into seedOf (one entry a pixel of
    // the picture). The seeds of a cell's first two rings are gathered once for the row's
    // pixels in that cell, in the search's order: the same seed wins, since a seed replaces
    // the best only when strictly nearer. Pixels with no seed there take the whole search.
    void FindNearestSeeds(int32_t first, int32_t end, int32_t width, std::span<int32_t> seedOf) const {
        std::vector<Candidate> candidates;
        for (int32_t y = first; y < end; ++y) {
            for (int32_t left = 0; left < width; left += side_) {
                GatherNearSeeds(left / side_, y, candidates);
                const int32_t right = std::min(left + side_, width);
                for (int32_t x = left; x < right; ++x) {
                    const int32_t seed = NearestCandidate(candidates, x);
                    seedOf[static_cast<std::size_t>(y) * width + x] = seed != kNoSeed ? seed : NearestSeed(x, y);
                }
            }
        }
    }

  private:
    struct Best {
        int32_t seed = kNoSeed;
        // The search starts at a distance of 100000, compared squared.
        int64_t squaredDistance = int64_t{100000} * 100000;
    };

    // A seed near a cell, with its squared vertical distance to the row at hand.
    struct Candidate {
        int32_t seed;
        int32_t x;
        int64_t squaredDy;
    };

    // Calls visit(column, row) for the cells of the ring in the search's order: column by
    // column (top cell, then bottom cell), then row by row (left cell, then right cell),
    // corners twice; ring 0 is the cell itself.
    template <typename Visit>
    static void VisitRing(int32_t column, int32_t row, int32_t ring, const Visit& visit) {
        if (ring == 0) {
            visit(column, row);
            return;
        }
        for (int32_t c = column - ring; c <= column + ring; ++c) {
            visit(c, row - ring);
            visit(c, row + ring);
        }
        for (int32_t r = row - ring; r <= row + ring; ++r) {
            visit(column - ring, r);
            visit(column + ring, r);
        }
    }

    bool IsInGrid(int32_t column, int32_t row) const {
        return column >= 0 && row >= 0 && column < cells_ && row < cells_;
    }

    std::size_t CellIndex(int32_t column, int32_t row) const {
        return static_cast<std::size_t>(row) * cells_ + static_cast<std::size_t>(column);
    }

    // False for a cell outside the grid.
    bool TryCell(int32_t column, int32_t row, int32_t x, int32_t y, Best& best) const {
        if (!IsInGrid(column, row)) {
            return false;
        }
        for (const int32_t i : lists_[CellIndex(column, row)]) {
            const int64_t dx = int64_t{x} - seeds_[static_cast<std::size_t>(i)].x;
            const int64_t dy = int64_t{y} - seeds_[static_cast<std::size_t>(i)].y;
            const int64_t squared = dx * dx + dy * dy;
            if (squared < best.squaredDistance) {
                best = {i, squared};
            }
        }
        return true;
    }

    // The seeds of rings 0 and 1 around the cell, in the search's order, each cell once.
    void GatherNearSeeds(int32_t column, int32_t y, std::vector<Candidate>& candidates) const {
        candidates.clear();
        std::array<std::size_t, 9> gathered{};
        std::size_t gatheredCount = 0;
        const auto gather = [&](int32_t c, int32_t r) {
            if (!IsInGrid(c, r)) {
                return;
            }
            const std::size_t cell = CellIndex(c, r);
            if (std::find(gathered.begin(), gathered.begin() + gatheredCount, cell) != gathered.begin() + gatheredCount) {
                return;
            }
            gathered[gatheredCount++] = cell;
            for (const int32_t i : lists_[cell]) {
                const Seed& seed = seeds_[static_cast<std::size_t>(i)];
                const int64_t dy = int64_t{y} - seed.y;
                candidates.push_back({i, seed.x, dy * dy});
            }
        };
        VisitRing(column, y / side_, 0, gather);
        VisitRing(column, y / side_, 1, gather);
    }

    static int32_t NearestCandidate(const std::vector<Candidate>& candidates, int32_t x) {
        Best best;
        for (const Candidate& candidate : candidates) {
            const int64_t dx = int64_t{x} - candidate.x;
            const int64_t squared = dx * dx + candidate.squaredDy;
            if (squared < best.squaredDistance) {
                best = {candidate.seed, squared};
            }
        }
        return best.seed;
    }

    const std::vector<Seed>& seeds_;
    int32_t cells_;
    int32_t side_;
    std::vector<std::vector<int32_t>> lists_;
};

std::vector<Seed> SowSeeds(int64_t count, int32_t width, int32_t height) {
    MsvcRandom random(static_cast<uint32_t>(width) * static_cast<uint32_t>(height));
    std::vector<Seed> seeds(static_cast<std::size_t>(count));
    for (Seed& seed : seeds) {
        seed.x = random.Next() % width;
        seed.y = random.Next() % height;
    }
    return seeds;
}

// Each seed's mean colour over the pixels that chose it (0 for a seed without pixels).
std::vector<Rgb> MeanColors(const uint8_t* pixels, const std::vector<int32_t>& seedOf, std::size_t seedCount) {
    std::vector<std::array<int64_t, 4>> sums(seedCount);
    for (std::size_t p = 0; p < seedOf.size(); ++p) {
        if (seedOf[p] == kNoSeed) {
            continue;
        }
        std::array<int64_t, 4>& sum = sums[static_cast<std::size_t>(seedOf[p])];
        for (std::size_t c = 0; c < 3; ++c) {
            sum[c] += pixels[p * 3 + c];
        }
        ++sum[3];
    }
    std::vector<Rgb> means(seedCount);
    for (std::size_t i = 0; i < seedCount; ++i) {
        if (sums[i][3] > 0) {
            means[i] = {static_cast<uint8_t>(sums[i][0] / sums[i][3]), static_cast<uint8_t>(sums[i][1] / sums[i][3]),
                        static_cast<uint8_t>(sums[i][2] / sums[i][3])};
        }
    }
    return means;
}

}  // namespace

bool Mosaic(Picture& picture, int32_t bw, int32_t bh) {
    if (bw < 1 || bh < 1 || EditablePixels(picture).empty()) {
        return false;
    }
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    const PixelSource source(picture);
    const RowProgress progress(picture, height);
    const auto blockRows = static_cast<int32_t>((int64_t{height} + bh - 1) / bh);
    const auto fillBlockRow = [&](int32_t blockRow, std::span<uint8_t> frame) {
        const int32_t top = static_cast<int32_t>(int64_t{blockRow} * bh);
        const int32_t bottom = static_cast<int32_t>(std::min<int64_t>(int64_t{top} + bh, height));
        for (int64_t left = 0; left < width; left += bw) {
            const auto right = static_cast<int32_t>(std::min<int64_t>(left + bw, width));
            std::array<int64_t, 3> sums{};
            for (int32_t y = top; y < bottom; ++y) {
                for (auto x = static_cast<int32_t>(left); x < right; ++x) {
                    for (std::size_t c = 0; c < 3; ++c) {
                        sums[c] += source.At(x, y)[c];
                    }
                }
            }
            const int64_t count = (right - left) * int64_t{bottom - top};
            const Rgb mean{static_cast<uint8_t>(sums[0] / count), static_cast<uint8_t>(sums[1] / count),
                           static_cast<uint8_t>(sums[2] / count)};
            for (int32_t y = top; y < bottom; ++y) {
                for (auto x = static_cast<int32_t>(left); x < right; ++x) {
                    WritePixel(&frame[PixelOffset(x, y, width)], mean);
                }
            }
        }
    };
    return BuildFrameInBands(picture, width, height, blockRows,
                             [&](int32_t blockRow) { return progress.BeforeRow(static_cast<int32_t>(int64_t{blockRow} * bh)); },
                             [&](int32_t first, int32_t end, std::span<uint8_t> frame) {
                                 for (int32_t blockRow = first; blockRow < end; ++blockRow) {
                                     fillBlockRow(blockRow, frame);
                                 }
                             });
}

int64_t CrystalSeedCount(int32_t amount, int32_t width, int32_t height) {
    return int64_t{amount} * width * height / 10000;
}

bool Crystalize(Picture& picture, int32_t amount, const ProgressCallback& callback) {
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    const int64_t seedCount = CrystalSeedCount(amount, width, height);
    // Seeds are numbered in 32 bits; more than that many would not fit in memory anyway.
    if (amount < 1 || seedCount < 1 || seedCount > INT32_MAX || EditablePixels(picture).empty()) {
        return false;
    }
    const std::vector<Seed> seeds = SowSeeds(seedCount, width, height);
    const CrystalGrid grid(seeds, width, height);
    const std::string text = picture.GetProgressText();
    const std::string callbackText = "Applying effect...";
    const auto beforeRow = [&](int32_t y) {
        const double fraction = static_cast<double>(static_cast<float>(y) / static_cast<float>(height));
        if (callback) {
            callback(fraction, callbackText);
        }
        return !ReportProgressSimple() || ReportProgress(text, fraction);
    };
    std::vector<int32_t> seedOf(static_cast<std::size_t>(width) * height);
    const bool searched = ParallelRows::Run(height, int64_t{width} * height, beforeRow, [&](int32_t first, int32_t end) {
        grid.FindNearestSeeds(first, end, width, seedOf);
    });
    if (!searched) {
        return false;
    }
    const std::vector<Rgb> means = MeanColors(picture.GetPixels(), seedOf, seeds.size());
    return ChangeBandsInPlace(picture, NoProgress, [&](int32_t first, int32_t end, std::span<uint8_t> pixels) {
        for (std::size_t p = static_cast<std::size_t>(first) * width; p < static_cast<std::size_t>(end) * width; ++p) {
            if (seedOf[p] != kNoSeed) {
                WritePixel(&pixels[p * 3], means[static_cast<std::size_t>(seedOf[p])]);
            }
        }
    });
}

}  // namespace tarveny
