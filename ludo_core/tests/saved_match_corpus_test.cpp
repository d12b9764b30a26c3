// The fuzz target's corpus, replayed as a table: the valid saved matches it starts from
// ("accept-*") and the documents of faults it and the reliability runs found ("reject-*"),
// which once crashed, overflowed, stalled or loaded a match play can never reach.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "saved_match_exercise.h"

namespace ludo {
namespace {

TEST(SavedMatchCorpus, RestoreAcceptsTheValidAndRefusesTheFaults) {
  const std::filesystem::path folder(LUDO_FUZZ_CORPUS_DIR);
  int accepted = 0;
  int refused = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const bool valid = name.rfind("accept-", 0) == 0;
    ASSERT_TRUE(valid || name.rfind("reject-", 0) == 0) << "named neither accept- nor reject-";
    EXPECT_EQ(exerciseSavedMatch(text.str()), valid);
    ++(valid ? accepted : refused);
  }
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace ludo
