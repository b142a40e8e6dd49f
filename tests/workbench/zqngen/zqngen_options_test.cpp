/*
 * Checks how the argument list, without the program's name, becomes a ZqngenOptions, and how bad
 * lists end in a UsageError. Good lists are compared field by field, and equivalent spellings have
 * to give the same result. Bad ones have to throw a message of one line that starts with the
 * program's name.
 */
#include "workbench/zqngen/zqngen_options.h"

#include <gtest/gtest.h>

TEST(ZqngenOptions, ReadsOptionsAndTheDefinitionFile) {
    // Options stand on both sides of the definition file here, so the parser may not stop at the
    // first argument that is no option.
    ZqngenOptions options = parseZqngenArguments({"--progress", "-o", "out", "run.json", "--trace"});
    EXPECT_EQ(options.definitionFile, "run.json");
    ASSERT_TRUE(options.outputDirectory.has_value());
    EXPECT_EQ(*options.outputDirectory, "out");
    EXPECT_TRUE(options.trace);
    EXPECT_TRUE(options.progress);
    EXPECT_FALSE(options.help);
    EXPECT_FALSE(options.version);

    ZqngenOptions plain = parseZqngenArguments({"run.json"});
    EXPECT_FALSE(plain.outputDirectory.has_value());
    EXPECT_FALSE(plain.trace);
    EXPECT_FALSE(plain.progress);

    EXPECT_TRUE(parseZqngenArguments({"--help"}).help);
    EXPECT_TRUE(parseZqngenArguments({"-h"}).help);
    EXPECT_TRUE(parseZqngenArguments({"--version"}).version);
    EXPECT_TRUE(parseZqngenArguments({"-V"}).version);
    // After -- a leading dash no longer marks an option, so such a file name can still be given.
    EXPECT_EQ(parseZqngenArguments({"--", "-odd.json"}).definitionFile, "-odd.json");
}

TEST(ZqngenOptions, OutputFolderHasAShortAndALongSpelling) {
    const std::vector<std::vector<std::string>> spellings = {
        {"-o", "out/a", "run.json"},
        {"-oout/a", "run.json"},
        {"run.json", "--output=out/a"},
        {"--output", "out/a", "run.json"},
    };
    for (const auto& arguments : spellings) {
        ZqngenOptions options = parseZqngenArguments(arguments);
        // ASSERT ends the test here, since reading an empty optional on the next line would be
        // undefined.
        ASSERT_TRUE(options.outputDirectory.has_value()) << arguments[0];
        EXPECT_EQ(*options.outputDirectory, "out/a") << arguments[0];
        EXPECT_EQ(options.definitionFile, "run.json") << arguments[0];
    }
}

TEST(ZqngenOptions, BadCommandLinesGiveOneLine) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"-o"},
        {"run.json", "-o"},
        {"--verbose", "run.json"},
        {"-x", "run.json"},
        {"one.json", "two.json"},
        {"--trace"},
        // the output folder twice, in any spelling, or empty
        {"-o", "a", "-o", "b", "run.json"},
        {"-oa", "--output=b", "run.json"},
        {"--output=", "run.json"},
        {"--output"},
        {"-H", "run.json"},
    };
    for (const auto& arguments : cases) {
        try {
            parseZqngenArguments(arguments);
            // Reached only when the parser returned without throwing, which for these cases is the
            // failure.
            ADD_FAILURE() << "no usage error for " << arguments.size() << " arguments";
        } catch (const UsageError& error) {
            std::string line = error.what();
            // rfind with position 0 looks at the start alone, so the result 0 means the line
            // begins with this prefix.
            EXPECT_EQ(line.rfind("zqngen: ", 0), 0u) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        }
    }
}

TEST(ZqngenOptions, ASecondOutputFolderIsRefusedNotOverwritten) {
    try {
        parseZqngenArguments({"-o", "a", "run.json", "--output=b"});
        ADD_FAILURE() << "a second output folder was taken";
    } catch (const UsageError& error) {
        // The message gives the option and its value apart, --output b, although the argument was
        // --output=b.
        EXPECT_EQ(std::string(error.what()), "zqngen: a second output folder (--output b): give -o or --output once");
    }
}
