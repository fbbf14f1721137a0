/*
 * Runs ordinary command-line programs through the process runner and checks what it reports about
 * them: output, exit code, failure to start and running out of time. Arguments must reach the
 * program without a shell reading them. Both the run that collects output and the quiet one are
 * held to their time limit.
 */
#include <gtest/gtest.h>

#include "platform/process_runner.h"

namespace {

using platform::ProcessRunner;

TEST(ProcessRunner, EveryElementArrivesAsExactlyOneArgumentWhateverItHolds) {
  const std::vector<std::string> hostile = {
      "plain", "two words", "it's \"quoted\"", "a; rm -rf ~", "line one\nline two", "$HOME and `id`", "--help", "",
      "*", "| cat > /tmp/x &&"};
  // printf repeats its format for each remaining argument, so an argument that was split or joined
  // would change the number of bracketed pieces.
  std::vector<std::string> argv = {"printf", "<%s>\n"};
  argv.insert(argv.end(), hostile.begin(), hostile.end());
  const auto result = ProcessRunner::Run(argv);
  ASSERT_TRUE(result.Succeeded()) << result.failure << result.output;
  std::string expected;
  for (const auto& argument : hostile) expected += "<" + argument + ">\n";
  EXPECT_EQ(result.output, expected);
}

TEST(ProcessRunner, ReportsTheExitCode) {
  const auto result = ProcessRunner::Run({"false"});
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_FALSE(result.Succeeded());
}

TEST(ProcessRunner, AMissingProgramDoesNotStart) {
  const auto result = ProcessRunner::Run({"/nonexistent/brimvale-helper"});
  // A program that cannot be started is told apart from one that ran and returned an error, as
  // "false" does above.
  EXPECT_FALSE(result.started);
  EXPECT_FALSE(result.failure.empty());
}

TEST(ProcessRunner, AProgramPastItsTimeIsKilled) {
  for (bool quietly : {false, true}) {
    SCOPED_TRACE(quietly ? "quietly" : "with output");
    const auto result = quietly ? ProcessRunner::RunQuietly({"sleep", "10"}, 0.2) : ProcessRunner::Run({"sleep", "10"}, 0.2);
    EXPECT_TRUE(result.timedOut);
    EXPECT_FALSE(result.Succeeded());
  }
}

TEST(ProcessRunner, QuietlyReturnsWhenTheProgramEndsThoughItLeavesAProcessBehind) {
  // The child keeps its standard output; a run that read it would wait for the child.
  const auto result = ProcessRunner::RunQuietly({"sh", "-c", "sleep 5 & exit 0"}, 3.0);
  // The background sleep lasts 5 s, beyond the 3 s limit, so success shows that only the shell's
  // own exit was waited for.
  EXPECT_TRUE(result.Succeeded());
}

}  // namespace
