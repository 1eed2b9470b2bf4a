// Older visualizer projects (".vscas", once unscrambled) as the program
// imports them into a fresh current project, then written as a current one.

#include "FuzzVscaSupport.h"

#include "CVscaProjectDocument.h"

namespace {

// One hand-written project in the older XML form: a stage, a layer, an object with its material
// and a fixture next to a library entry. Filled, empty and "NULL" texture names all occur, so that
// mutations start from each of these spellings.
QList<QByteArray> oldProjectSeeds()
{
    return {QByteArray(R"(<?xml version="1.0" encoding="iso-8859-1"?>
<SHWFILE VERSION="3" TYPE="VSCAS">
  <VSCASTAGEPARAM VSCASINTENS="75" VSCASSIZEX="1000" VSCASSIZEY="400" VSCASSIZEZ="1000"
    VSCASFLOORCOLOR="255" VSCASFLOORTEXFILE="Textures\wood.jpg" VSCASFLOORTEXCOORDX="250" VSCASFLOORTEXCOORDY="99"
    VSCASFLOORNOWALL="0" VSCASBACKCOLOR="65280" VSCASBACKTEXFILE="" VSCASBACKNOWALL="1"
    VSCASTOPCOLOR="16711680" VSCASTOPTEXFILE="NULL"/>
  <VSCALAYERPARAM VSCALNAME="Truss" VSCALFREEZE="1" VSCALVISIBLE="1"/>
  <VSCAOBJECTPARAM VSCAONAME="box" VSCAOFILE="Models\truss.3ds" VSCAOPOSX="500" VSCAOPOSY="10" VSCAOPOSZ="0" VSCAOLAYER="0"/>
  <VSCAOMATRLS><VSCAOMATRL VSCAOCOLOR="8421631"/></VSCAOMATRLS>
  <FIXTURES>
    <LIBRARY2008 NAME="Spots\Wash"/>
    <FIXTURE NAME="first" VSCAFPOSX="100" VSCAFPOSY="300" VSCAFPOSZ="200" VSCAFROTX="90" VSCAINVPAN="1" ADDRESS="513" VSCAFLAYER="1"/>
  </FIXTURES>
</SHWFILE>
)")};
}

} // namespace

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    trovafuzz::initialiseVisualizer(argc, argv);
    // The seeds are built only when a seed folder is given, and only after the visualizer has been
    // initialised.
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("vsca_old_project", trovafuzz::seedsOf(oldProjectSeeds()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The suffix selects the older format; the ".vsca2" target makes the same call with its own
    // suffix. The result goes back to libFuzzer unchanged.
    return trovafuzz::readProjectOnce(data, size, QStringLiteral("vscas"));
}
