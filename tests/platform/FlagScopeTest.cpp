/*
 * Checks scopes that set a flag for their lifetime and put back the value they found, and the busy
 * pointer, which nests in the same way. A callback given to a scope runs only when that scope
 * really changes the flag.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/BusyPointer.h"
#include "platform/FlagScope.h"

using namespace gmh;

TEST(FlagScope, RestoresTheValueItFoundAlsoWhenNestedOrLeftByAnException)
{
    int16_t flag = 0;
    {
        FlagScope<int16_t> outer(flag, -1);
        {
            // This scope finds -1 and so puts back -1; putting back 0 would end the outer scope's
            // setting too early.
            FlagScope<int16_t> inner(flag, -1);
            EXPECT_EQ(inner.found(), -1);
        }
        EXPECT_EQ(flag, -1) << "an inner scope lifted the outer one's flag";
        try {
            FlagScope<int16_t> thrown(flag, 5);
            throw std::runtime_error("step failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(flag, -1);
    }
    EXPECT_EQ(flag, 0);
}

TEST(FlagScope, OnlyTheScopeThatChangesTheFlagTellsWhatIsShown)
{
    bool flag = false;
    std::vector<std::string> shown;
    auto show = [&](const std::string& who) {
        // The name is captured by copy because the callback outlives this call's parameter.
        return [&shown, who](const bool& on) { shown.push_back(who + (on ? " on" : " off")); };
    };
    {
        FlagScope<bool> outer(flag, true, show("outer"));
        // The flag is already true here, so this scope stays silent. It is also destroyed first,
        // which leaves "outer off" to the outer one.
        FlagScope<bool> inner(flag, true, show("inner"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"outer on", "outer off"}));
}

TEST(BusyPointer, NestedScopesShowThePointerOnceUntilTheOutermostEnds)
{
    std::vector<bool> window, file;
    {
        BusyPointerScope outer([&](const bool& on) { window.push_back(on); });
        {
            BusyPointerScope inner([&](const bool& on) { file.push_back(on); });
        }
        EXPECT_TRUE(BusyPointerShown());
    }
    EXPECT_FALSE(BusyPointerShown());
    EXPECT_EQ(window, (std::vector<bool>{true, false}));
    EXPECT_TRUE(file.empty());
}
