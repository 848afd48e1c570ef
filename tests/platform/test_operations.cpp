// The operation list binds the program's wrappers and the platform's handlers: a
// call or a handler that does not fit an operation's signature does not compile,
// and the platform has a handler, under the listed name, for every listed number.
#include <gtest/gtest.h>

#include "abi/operations.h"
#include "host/stylink/optable.h"
#include "src/platform/binding.h"
#include "tests/support/machine.h"

namespace {

// A requires expression turns a call that does not compile into false, so the mismatches below can
// be asserted without breaking the build. Nothing in it is run.
template <class Op, class... A>
concept Callable = requires(A... a) {
    Call<Op>(a...);
};

static_assert(Callable<op::DrawLine, i16, i16, i16, i16>);
static_assert(!Callable<op::DrawLine, i16, i16, i16>, "an argument short");
static_assert(!Callable<op::DrawLine, i16, i16, i16, i16, i16>, "an argument too many");
// Plain C++ would convert a u16 or an i32 argument to i16 silently, so this assertion and the next
// hold only while Call refuses implicit integer conversions.
static_assert(!Callable<op::DrawLine, u16, i16, i16, i16>, "unsigned where the list is signed");
static_assert(!Callable<op::DrawLine, i32, i16, i16, i16>, "wider than the list");
static_assert(!Callable<op::SetPort, u16*>, "a pointer where the list has an integer");
static_assert(!Callable<op::GetEvent, u16*, u16*>, "a pointer to the wrong thing");
static_assert(Callable<op::GetClipRect, Rect*>);
static_assert(!Callable<op::GetClipRect, const Rect*>, "a const Rect for the platform to write");

// Only the handler's type matters here: Add is never executed, so the assertions need no real
// handler function.
template <class Op, class Handler>
concept Registrable = requires(stylink::OpTable& t, Handler h) {
    t.Add<Op>(h);
};

using stylink::Platform;
// Platform& comes first in every handler and is not one of the operation's own parameters, so a
// handler taking nothing else fits an operation without arguments.
static_assert(Registrable<op::GetPort, std::uint16_t (*)(Platform&)>);
static_assert(!Registrable<op::GetPort, std::int16_t (*)(Platform&)>, "a result of the wrong signedness");
static_assert(!Registrable<op::GetPort, void (*)(Platform&)>, "no result where the list has one");
static_assert(!Registrable<op::SetPort, void (*)(Platform&)>, "a parameter short");
static_assert(!Registrable<op::SetPort, void (*)(Platform&, std::uint32_t)>, "wider than the list");
// The pointee type may differ from the list's, but as the next assertion shows, constness may not
// be dropped.
static_assert(Registrable<op::GetClipRect, void (*)(Platform&, std::uint8_t*)>, "an address read as bytes");
static_assert(!Registrable<op::SetClipRect, void (*)(Platform&, void*)>, "writing what the program lends as const");

TEST(Operations, ThePlatformHasAHandlerForEveryListedOperationUnderItsName) {
    test::TestMachine m;
    const stylink::OpTable& table = m.platform().ops;
// The list supplies each number and name, and the dots swallow the rest of the entry. A missing
// handler is a non-fatal failure, so later entries are still checked, and the else keeps the null
// pointer from being read.
#define EXPECT_REGISTERED(number, operation, ...)                                          \
    if (const stylink::Operation* o = table.Find(number); o == nullptr) {                  \
        ADD_FAILURE() << #operation << " has no handler";                                  \
    } else {                                                                               \
        EXPECT_EQ(o->name, #operation);                                                    \
        EXPECT_EQ(o->arity, slots::Parts<op::operation::Signature>::kArity) << #operation; \
        EXPECT_EQ(stylink::OperationName(number), #operation);                             \
    }
    STYLINK_OPERATIONS(EXPECT_REGISTERED)
#undef EXPECT_REGISTERED
    EXPECT_EQ(stylink::OperationName(0xff), "") << "a number the list does not have";
}

}  // namespace
