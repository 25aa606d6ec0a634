/*
 * Builds the two XML files that tell FlightGear's generic protocol which properties to exchange:
 * one for the binary records it sends, one for the comma-separated lines it takes in. Both
 * functions walk the link table's arrays in order, so a chunk's place in the file is its place in
 * the table. After a change to the table's rows the files must be generated again, or the two
 * sides disagree on the layout.
 */
#include "protocol.h"

#include <cstdio>

#include "table.h"

namespace flightgear_link {

namespace {

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

const char* HEADER =
    "<?xml version=\"1.0\"?>\n"
    "<!-- Generated from simulators/flightgear/link_table.def by panelhost-flightgear-protocols:\n"
    "     edit the table, not this file. -->\n"
    "<PropertyList>\n"
    "  <generic>\n";
const char* FOOTER_TEXT =
    "  </generic>\n"
    "</PropertyList>\n";

}  // namespace

std::string output_protocol_xml() {
    std::string x = HEADER;
    x += "    <output>\n      <binary_mode>true</binary_mode>\n";
    char footer[64];
    // The footer adds the 4 bytes that record_size() counts beyond the chunks.
    std::snprintf(footer, sizeof footer, "      <binary_footer>magic,0x%08x</binary_footer>\n", FOOTER);
    x += footer;
    for (const Output& o : outputs()) {
        x += "      <chunk><node>";
        x += o.property;
        x += "</node><type>";
        x += type_name(o.type);
        x += "</type></chunk>\n";
    }
    x += "    </output>\n";
    return x + FOOTER_TEXT;
}

std::string input_protocol_xml() {
    std::string x = HEADER;
    x += "    <input>\n      <line_separator>newline</line_separator>\n      <var_separator>,</var_separator>\n";
    for (const Input& in : inputs()) {
        x += "      <chunk><node>";
        x += in.property;
        x += "</node><type>";
        x += type_name(in.type);
        x += "</type><relative>true</relative>";
        // Bounds that are equal or reversed mean an unlimited property, which gets neither tag.
        if (in.low < in.high) x += "<min>" + number(in.low) + "</min><max>" + number(in.high) + "</max>";
        if (in.wrap) x += "<wrap>true</wrap>";
        x += "</chunk>\n";
    }
    x += "    </input>\n";
    return x + FOOTER_TEXT;
}

}  // namespace flightgear_link
