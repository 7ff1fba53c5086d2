#include "board/Item.h"

#include <gtest/gtest.h>

#include <vector>

namespace crumb {
namespace {

Vec3 At(float y) { return {0.0f, y, 0.0f}; }

std::vector<Vec3> Read(const MotionPath& path) {
    std::vector<Vec3> points;
    for (std::size_t k = 0; k < path.size(); ++k) points.push_back(path[k]);
    return points;
}

void Write(MotionPath& path, const std::vector<Vec3>& points) {
    Vec3* out = path.Resize(points.size());
    for (const Vec3& p : points) *out++ = p;
}

// A piece moves along straight lines and slide paths in any order; each
// movement must read back its own points, never those left by the one before
// in the other storage.
TEST(MotionPath, EachMovementReadsItsOwnPoints) {
    struct Step {
        bool line;
        std::vector<Vec3> points;  // a line: its two ends
    };
    const std::vector<Step> steps = {
        {true, {At(3), At(2)}},
        {false, {At(9), At(8), At(7), At(6)}},
        {true, {At(1), At(0)}},  // after a long path: back in place
        {false, {At(5), At(4), At(3)}},
        {false, {At(2), At(1)}},  // a two-point path written through Resize
        {false, {At(4), At(3), At(2), At(1), At(0)}},
        {false, {At(7)}},  // staying put
    };
    MotionPath path;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const Step& step = steps[k];
        if (step.line) path.AssignLine(step.points[0], step.points[1]);
        else Write(path, step.points);
        EXPECT_EQ(Read(path), step.points) << "movement " << k;
        EXPECT_EQ(path.front(), step.points.front()) << "movement " << k;
        EXPECT_EQ(path.back(), step.points.back()) << "movement " << k;
    }
}

// The pool moves a piece's path out and back when it reuses the piece.
TEST(MotionPath, AMovedPathKeepsItsPoints) {
    for (const std::vector<Vec3>& points : {std::vector<Vec3>{At(1), At(0)}, std::vector<Vec3>{At(3), At(2), At(1)}}) {
        MotionPath path;
        Write(path, points);
        const MotionPath moved = std::move(path);
        EXPECT_EQ(Read(moved), points);
    }
}

}  // namespace
}  // namespace crumb
