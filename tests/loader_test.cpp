// The loader: module files it must refuse, and what it must leave working when it does;
// the exports of every built module.
#include <algorithm>

#include "host/elf_file.h"
#include "support.h"

namespace {

using namespace test;

struct Refusal {
    const char* module;
    const char* reason;
};

const Refusal refusals[] = {
    {"broken_no_linkage", "no export 'Linkage'"},
    {"broken_no_import_table", "no export 'ImportTable'"},
    {"broken_wrong_import_id", "import table does not ask for the panel services"},
    {"broken_wrong_module_id", "wrong module identifier"},
    {"broken_wrong_linkage_version", "wrong linkage version"},
    {"broken_two_gauges", "does not declare exactly one gauge"},
    {"broken_no_gauge_callback", "gauge has no gauge callback"},
    {"broken_no_elements", "gauge has no element chain"},
    {"broken_root_not_static", "root element is not a static image"},
    {"broken_no_root_image", "root image 0x100 is missing"},
    {"broken_junk_image", "image 0x100: PNG data does not decode"},
    {"broken_stray_image", "image 0x100: data lies outside the image section"},
    {"not_a_module", "not an ELF file"},
    {"no_such_file", "cannot open the module file"},
};

TEST(Loader, RefusesABrokenModuleNamingTheFileAndTheReason) {
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.module);
        host::TokenStore tokens;
        host::Panel panel(tokens);
        const fs::path file = test_module_file(r.module);
        try {
            panel.load(file);
            ADD_FAILURE() << "loaded";
        } catch (const host::LoadError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(r.reason), std::string::npos) << message;
        }
        EXPECT_TRUE(panel.gauges().empty());
    }
}

TEST(Loader, ARefusedModuleDoesNotStopTheOthers) {
    host::TokenStore tokens;
    host::Panel panel(tokens);
    const fs::path files[] = {module_file("panel_state"), test_module_file("broken_two_gauges"),
                              test_module_file("not_a_module"), module_file("panel_state"),
                              test_module_file("probe"), test_module_file("broken_no_linkage")};
    int refused = 0;
    for (const fs::path& file : files) {
        try {
            panel.load(file);
        } catch (const host::LoadError&) {
            ++refused;
        }
    }
    EXPECT_EQ(refused, 4) << "three broken files and a second gauge of one name";
    ASSERT_EQ(panel.gauges().size(), 2u);
    EXPECT_EQ(panel.gauges()[0]->name(), "panel_state");
    EXPECT_EQ(panel.gauges()[1]->name(), "probe");

    panel.start();
    tokens.set_number(frame::tok::MASTER_BATTERY, 1);
    tokens.set_number(frame::tok::BATTERY_VOLTAGE, 24);
    panel.cycle(2);
    EXPECT_EQ(panel.shared("power"), 1);
    EXPECT_EQ(panel.shared(probe::UPDATES), 2);
    EXPECT_EQ(std::string(panel.gauges()[1]->text(probe::LINKS)), "1 0 0");
}

TEST(Loader, EveryBuiltModuleExportsExactlyItsTwoRecords) {
    std::vector<fs::path> files{test_module_file("probe")};
    for (const auto& entry : fs::directory_iterator(PANEL_MODULE_DIR))
        if (entry.path().extension() == ".so") files.push_back(entry.path());
    ASSERT_GE(files.size(), 2u) << "no module in " << PANEL_MODULE_DIR;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        std::vector<std::string> symbols = host::ElfFile(file).exported_symbols();
        std::sort(symbols.begin(), symbols.end());
        EXPECT_EQ(symbols, (std::vector<std::string>{"ImportTable", "Linkage"}));
    }
}

TEST(Loader, TheElfReaderRefusesAFileThatIsNoElfNamingIt) {
    const fs::path file = test_module_file("not_a_module");
    try {
        host::ElfFile elf(file);
        ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

}  // namespace
