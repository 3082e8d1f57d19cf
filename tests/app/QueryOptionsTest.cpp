/*
 * Checks how a page's query string turns into the arguments a command line would give. The first
 * table looks only at splitting and percent-decoding; ParseQuery then feeds the result to
 * ParseOptions, so that option values and errors can be compared too. The last test covers the
 * defaults added for what the query leaves out.
 */
#include "app/QueryOptions.h"

#include <gtest/gtest.h>

#include "app/Options.h"

namespace hh::app {
namespace {

struct QueryCase {
    const char* query;
    std::vector<std::string> arguments;
};

TEST(QueryToArguments, EachKeyIsAnOptionAndEachValueItsArgument) {
    // A key without '=' gives its option alone, while "seed=" gives the option and an empty
    // argument. Only the first '=' splits, and it does so before decoding: "seconds=1%3D2=3" keeps
    // "1=2=3" as one value. Malformed escapes stay as written.
    const QueryCase cases[] = {
        {"", {}},
        {"?", {}},
        {"?autoplay&seed=1&seconds=120", {"--autoplay", "--seed", "1", "--seconds", "120"}},
        {"autoplay&seed=1", {"--autoplay", "--seed", "1"}},
        {"?&&autoplay&", {"--autoplay"}},
        {"?seed=", {"--seed", ""}},
        {"?size=720x1280&quality=fast", {"--size", "720x1280", "--quality", "fast"}},
        {"?data-dir=%2Fsaves%2Fone&x=a+b", {"--data-dir", "/saves/one", "--x", "a b"}},
        {"?seconds=1%3D2=3", {"--seconds", "1=2=3"}},
        {"?bad=%zz%4&odd=%", {"--bad", "%zz%4", "--odd", "%"}},
        {"?%61utoplay", {"--autoplay"}},
    };
    for (const QueryCase& c : cases)
        EXPECT_EQ(QueryToArguments(c.query), c.arguments) << "query '" << c.query << "'";
}

ParsedOptions ParseQuery(const char* query) {
    std::vector<std::string> args = QueryToArguments(query);
    // The program's name fills argv[0], ahead of the first option.
    args.insert(args.begin(), "haulhero");
    // These pointers borrow from the strings in args, so args must not change between here and the
    // call.
    std::vector<const char*> argv;
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(QueryToArguments, APagesQueryGivesTheOptionsTheCommandLineGives) {
    const ParsedOptions parsed = ParseQuery("?autoplay&seed=1&seconds=120&size=720x1280");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_TRUE(parsed.options.autoplay);
    EXPECT_EQ(parsed.options.seed, 1u);
    EXPECT_EQ(parsed.options.seconds, 120.0);
    EXPECT_EQ(parsed.options.width, 720);
    EXPECT_EQ(parsed.options.height, 1280);

    const ParsedOptions bad = ParseQuery("?seconds=soon");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.error.find("--seconds"), std::string::npos) << bad.error;
}

TEST(PageArguments, APageKeepsItsFilesInThePagesFoldersAndFitsTheBrowserWindowUnlessTheQuerySaysOtherwise) {
    EXPECT_EQ(PageArguments("?autoplay", {360, 640}),
              (std::vector<std::string>{"--autoplay", "--data-dir", "/haulhero", "--assets", "/assets", "--size",
                                        "360x640"}));
    // A default is left out when the query names its option, so none appears twice.
    EXPECT_EQ(PageArguments("?size=720x1280&data-dir=/other&assets=/mine", {360, 640}),
              (std::vector<std::string>{"--size", "720x1280", "--data-dir", "/other", "--assets", "/mine"}));
    // A window of nothing (a page opened hidden) or larger than any framebuffer still gives a size that parses.
    EXPECT_EQ(PageArguments("", {0, 9000}).back(), "16x8192");
}

} // namespace
} // namespace hh::app
