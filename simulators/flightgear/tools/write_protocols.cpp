// Writes the FlightGear protocol files of the link table into a folder (flightgear/Protocol).
#include <cstdio>
#include <fstream>
#include <string>

#include "../src/protocol.h"

// Exits 2 on a wrong argument count and 1 on a failed write, so a script can tell the two apart.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: panelhost-flightgear-protocols <folder>\n"
                     "writes the link table's protocol files into the folder\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const auto& [name, text] :
         {std::pair{flightgear_link::OUTPUT_PROTOCOL, flightgear_link::output_protocol_xml()},
          std::pair{flightgear_link::INPUT_PROTOCOL, flightgear_link::input_protocol_xml()}}) {
        const std::string path = folder + "/" + name + ".xml";
        std::ofstream out(path);
        // Inserting into a stream that didn't open fails too, so this one test also catches a
        // missing folder. The loop stops at the first failure, leaving a file already written in
        // place.
        if (!(out << text)) {
            std::fprintf(stderr, "panelhost-flightgear-protocols: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
