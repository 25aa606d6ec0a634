// A panel taking the model behind its tokens, as the script verb `sim` does (its tests are
// the simulator registry's).
#include <stdexcept>

#include "host/panel.h"
#include "rig.h"

namespace model_test {
namespace {

TEST(PanelSimulator, RefusesASimulatorOnOtherSlots) {
    host::TokenStore tokens, elsewhere;
    aircraft_model::AircraftModel own(tokens), foreign(elsewhere);
    host::Panel panel(tokens);
    EXPECT_THROW(panel.set_simulator(foreign), std::invalid_argument);
    EXPECT_EQ(&panel.simulator(), &tokens);
    panel.set_simulator(own);
    EXPECT_EQ(&panel.simulator(), &own);
    panel.set_simulator(tokens);  // and back to the plain store
    EXPECT_EQ(&panel.simulator(), &tokens);
}

}  // namespace
}  // namespace model_test
