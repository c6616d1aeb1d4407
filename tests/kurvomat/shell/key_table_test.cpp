// The main loop's key table: which scan codes have a command and how the loop redraws after
// it, and that the help page names every key of it.
#include "kurvomat/shell/key_table.h"

#include <gtest/gtest.h>

#include <string>

#include "kurvomat/shell/help_page.h"

namespace kurvomat {
namespace {

TEST(KeyTableTest, EntriesAndTheirRedrawFlags) {
  struct Case {
    int scanCode;
    const char* key;
    bool entered;
    RedrawAfter redraw;
  };
  const Case cases[] = {
      {59, "F1", true, RedrawAfter::Unchanged},       {60, "F2", true, RedrawAfter::On},
      {61, "F3", true, RedrawAfter::On},              {62, "F4", true, RedrawAfter::Unchanged},
      {63, "F5", true, RedrawAfter::Unchanged},       {64, "F6", true, RedrawAfter::Unchanged},
      {65, "F7", true, RedrawAfter::Unchanged},       {66, "F8", true, RedrawAfter::Unchanged},
      {67, "F9", true, RedrawAfter::Unchanged},       {68, "F10", true, RedrawAfter::Unchanged},
      {83, "Del", true, RedrawAfter::On},             {94, "Ctrl-F1", true, RedrawAfter::On},
      {95, "Ctrl-F2", true, RedrawAfter::Unchanged},  {96, "Ctrl-F3", true, RedrawAfter::Unchanged},
      // Ctrl-F4 sets the flag itself once the file is to be written.
      {97, "Ctrl-F4", true, RedrawAfter::Unchanged},  {98, "Ctrl-F5", true, RedrawAfter::Unchanged},
      {99, "Ctrl-F6", true, RedrawAfter::Unchanged},  {103, "Ctrl-F10", true, RedrawAfter::On},
      {84, "Shift-F1", false, {}}, {100, "Ctrl-F7", false, {}}, {104, "Alt-F1", false, {}},
      {133, "F11 (the window's)", false, {}}, {72, "Up", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const Command* command = TheCommandTable().Find(static_cast<std::uint8_t>(c.scanCode));
    ASSERT_EQ(command != nullptr, c.entered);
    if (command != nullptr) {
      EXPECT_EQ(command->redraw, c.redraw);
    }
  }
}

TEST(KeyTableTest, HelpPageNamesEveryKeyAndFitsTheScreenWidth) {
  const std::vector<std::string> page = MainHelpPage();
  for (const KeyBinding& k : MainKeyTable()) {
    SCOPED_TRACE(std::string(k.key));
    bool named = false;
    for (const std::string& line : page) named = named || line.rfind(std::string(k.key) + " ", 0) == 0;
    EXPECT_TRUE(named);
    EXPECT_FALSE(k.help.empty());
  }
  for (const std::string& line : page) EXPECT_LE(line.size(), 80u) << line;
}

}  // namespace
}  // namespace kurvomat
