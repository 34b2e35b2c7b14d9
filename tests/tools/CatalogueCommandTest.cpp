/*
 * Checks qxtool's parameter catalogue in both forms. The Markdown table must have one eight-cell
 * row per entry, under its group heading, matching the entry's fields. The tab-separated text must
 * have a head line, then one line per entry in catalogue order. The command must refuse other
 * arguments, and docs/parameters.md must equal the Markdown output.
 */
#include "tools/qxtool/CatalogueText.h"
#include "tools/qxtool/Commands.h"

#include "shared/ParameterCatalogue.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

using namespace qxtool;
using namespace qx::authoring;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Cells of a Markdown table row; an escaped "\|" stays inside its cell.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::string cell;
    // Starts past the leading bar. Each cell ends at the next unescaped bar and loses its first
    // and last characters, the padding spaces, so "| `a` | b |" gives "`a`" and "b".
    for (size_t i = 1; i < row.size(); ++i) {
        if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
            cell += '|';
            ++i;
        } else if (row[i] == '|') {
            cells.push_back(cell.substr(1, cell.size() - 2));
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    return cells;
}

std::filesystem::path SourceRoot() {
    const char* data = std::getenv("QUORIX_TEST_DATA");
    // QUORIX_TEST_DATA is the source's tests/data, so two parents give the source root. The
    // fallback yields an empty path, leaving the docs path relative to the working folder.
    return std::filesystem::path(data ? data : "tests/data").parent_path().parent_path();
}

} // namespace

TEST(QxtoolCatalogue, MarkdownHasOneWellFormedRowPerNameUnderItsGroup) {
    // One name may be read from two stores, so an entry is its name and store.
    std::map<std::string, const qx::TParameterInfo*> byKey;
    // Keyed by name and store code, which match cells 0 and 2 of a row.
    for (const qx::TParameterInfo* p : qx::ParameterCatalogue())
        byKey[std::string(p->Name) + "/" + std::string(qx::ParamStoreCode(p->Store))] = p;

    std::map<std::string, int> seen;
    std::string group;
    for (const std::string& line : Lines(CatalogueMarkdown())) {
        // A heading sets the group for the rows below it; header and separator rows don't start
        // with "| `" and are skipped.
        if (line.starts_with("## ")) group = line.substr(3);
        if (!line.starts_with("| `")) continue;
        const std::vector<std::string> cells = Cells(line);
        ASSERT_EQ(cells.size(), 8u) << line;
        // Drops the backticks around the name.
        const std::string name = cells[0].substr(1, cells[0].size() - 2);
        const std::string key = name + "/" + cells[2];
        const auto it = byKey.find(key);
        ASSERT_NE(it, byKey.end()) << line;
        const qx::TParameterInfo& p = *it->second;
        EXPECT_EQ(group, qx::ParamGroupTitle(p.Group)) << name;
        EXPECT_EQ(cells[1], p.Label) << name;
        EXPECT_EQ(cells[5], qx::ParamDefaultText(p)) << name;
        EXPECT_TRUE(cells[6].starts_with(std::string(p.Explanation))) << name;
        // A mode's values are listed by name after its explanation.
        for (const qx::TParamChoice& c : qx::ParamChoices(p))
            EXPECT_NE(cells[6].find(std::to_string(c.Value) + " — " + std::string(c.Name)), std::string::npos) << name;
        EXPECT_EQ(cells[7], p.Effect) << name;
        ++seen[key];
    }
    size_t rows = 0;
    // With every key counted once and the total equal to the catalogue's size, no entry is missing
    // or repeated.
    for (const auto& [key, count] : seen) {
        EXPECT_EQ(count, 1) << key;
        rows += count;
    }
    EXPECT_EQ(rows, qx::ParameterCatalogue().size());
}

TEST(QxtoolCatalogue, TextHasAHeadAndEightFieldsPerName) {
    const std::vector<std::string> lines = Lines(CatalogueText());
    // One head line plus one per entry; seven tabs make eight fields, and line i holds entry i −
    // 1.
    ASSERT_EQ(lines.size(), qx::ParameterCatalogue().size() + 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '\t'), 7) << lines[i];
        if (i > 0) {
            const qx::TParameterInfo& p = *qx::ParameterCatalogue()[i - 1];
            EXPECT_TRUE(lines[i].starts_with(std::string(p.Name) + "\t" + std::string(p.Label) + "\t"));
            EXPECT_NE(lines[i].find("\t" + std::string(p.Explanation)), std::string::npos) << p.Name;
        }
    }
}

TEST(QxtoolCatalogue, CommandPrintsEitherFormAndRefusesOtherArguments) {
    struct TCase {
        std::vector<std::string> Args;
        int Code;
        std::string Out;
    };
    const TCase cases[] = {
        {{"catalogue"}, ExitOk, CatalogueText()},
        {{"catalogue", "--markdown"}, ExitOk, CatalogueMarkdown()},
        {{"catalogue", "--html"}, ExitUsage, ""},
        {{"catalogue", "extra"}, ExitUsage, ""},
    };
    for (const TCase& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunQxtool(c.Args, out, err), c.Code) << c.Args.back();
        EXPECT_EQ(out.str(), c.Out) << c.Args.back();
        // Error text must appear exactly when the exit code is not ExitOk.
        EXPECT_EQ(err.str().empty(), c.Code == ExitOk) << c.Args.back();
    }
}

// The user guide's table is this output; a changed catalogue needs
// "cmake --build build --target parameter_docs" and the new file committed.
TEST(QxtoolCatalogue, CommittedParameterDocsAreCurrent) {
    // ReadBytes throws if the committed file is missing, failing the test.
    const std::vector<uint8_t> bytes = qxtest::ReadBytes((SourceRoot() / "docs" / "parameters.md").string());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), CatalogueMarkdown())
        << "docs/parameters.md is stale: cmake --build build --target parameter_docs";
}
