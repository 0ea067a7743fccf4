// The owners close each handle exactly once, whichever way it leaves them.
#include <windows.h>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "win/Scoped.h"

namespace {

// The handles that CountedKind::Close received, in order, so tests can check each close and its
// count.
std::vector<int> closed;

struct CountedKind {
  using Handle = int*;
  static bool Valid(int* handle) { return handle != nullptr; }
  static void Close(int* handle) { closed.push_back(*handle); }
};
using Counted = Scoped<CountedKind>;

class ScopedTest : public ::testing::Test {
 protected:
  // Cleared before and after each test so that a test sees only its own closes.
  void SetUp() override { closed.clear(); }
  void TearDown() override { closed.clear(); }
  int one = 1, two = 2, three = 3;
};

TEST_F(ScopedTest, MovedHandleIsClosedOnceByItsLastOwner) {
  {
    Counted first(&one);
    Counted second(std::move(first));
    EXPECT_FALSE(first);
    Counted third(&two);
    third = std::move(second);  // closes two, takes one
    EXPECT_EQ(closed, std::vector<int>{2});
    EXPECT_EQ(third.get(), &one);
  }
  // Leaving the block, third closes one, while the moved-from first and second close nothing.
  EXPECT_EQ(closed, (std::vector<int>{2, 1}));
}

TEST_F(ScopedTest, ResetOutAndReleaseCloseWhatWasHeldAndNothingElse) {
  Counted owner(&one);
  owner.reset(&two);
  *owner.out() = &three;
  // out() closed two before handing out its slot, so writing three there closed nothing.
  EXPECT_EQ(closed, (std::vector<int>{1, 2}));
  EXPECT_EQ(owner.release(), &three);
  EXPECT_FALSE(owner);
  // release handed three back without closing it, so reset on the empty owner closes nothing.
  owner.reset();
  EXPECT_EQ(closed, (std::vector<int>{1, 2}));
}

// GetHandleInformation fails on a handle that is closed.
bool IsOpen(HANDLE handle) {
  DWORD flags = 0;
  return GetHandleInformation(handle, &flags) != 0;
}

TEST_F(ScopedTest, KernelHandleOwnsNeitherFailureValue) {
  EXPECT_FALSE(KernelHandle(INVALID_HANDLE_VALUE));
  EXPECT_FALSE(KernelHandle(nullptr));
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  {
    KernelHandle owner(event);
    KernelHandle moved(std::move(owner));
    EXPECT_TRUE(IsOpen(event));
  }
  // The moved-from owner closed nothing, and moved closed the event once when it left scope.
  EXPECT_FALSE(IsOpen(event));
}

}  // namespace
