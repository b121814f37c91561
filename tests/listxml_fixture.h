#pragma once

// A few machines as today's MAME lists them with -listxml, and in the older form with <game>: a
// parent and its clone, a BIOS and a game that uses it, a device, a mechanical machine, with
// the elements of their own that the facts skip.

#include <string_view>

namespace vardeno::testing {

inline constexpr std::string_view kMachinesXml = R"xml(<?xml version="1.0"?>
<!DOCTYPE mame [
<!ELEMENT mame (machine+)>
	<!ATTLIST mame build CDATA #IMPLIED>
	<!ELEMENT machine (description, year?, manufacturer?, rom*, driver?)>
		<!ATTLIST machine name CDATA #REQUIRED>
		<!ATTLIST machine runnable (yes|no) "yes">
]>

<mame build="0.251 (unknown)" debug="no" mameconfig="10">
	<machine name="puckman" sourcefile="pacman/pacman.cpp">
		<description>Puck Man (Japan set 1)</description>
		<year>1980</year>
		<manufacturer>Namco</manufacturer>
		<rom name="pm1_prg1.6e" size="2048" crc="f36e88ab" region="maincpu" offset="0"/>
		<chip type="cpu" tag="maincpu" name="Zilog Z80" clock="3072000"/>
		<driver status="good" emulation="good" savestate="supported"/>
	</machine>
	<machine name="pacman" sourcefile="pacman/pacman.cpp" cloneof="puckman" romof="puckman">
		<description>Pac-Man (Midway)</description>
		<year>1980</year>
		<manufacturer>Namco (Midway license)</manufacturer>
		<driver status="imperfect" emulation="good" savestate="supported"/>
	</machine>
	<machine name="neogeo" sourcefile="neogeo/neogeo.cpp" isbios="yes">
		<description>Neo-Geo MV-6F</description>
		<year>1990</year>
		<manufacturer>SNK</manufacturer>
		<driver status="good" emulation="good" savestate="supported"/>
	</machine>
	<machine name="mslug" sourcefile="neogeo/neogeo.cpp" romof="neogeo">
		<description>Metal Slug - Super Vehicle-001</description>
		<year>1996</year>
		<manufacturer>Nazca</manufacturer>
		<somethingnew kind="later"><deeper>ignored</deeper></somethingnew>
		<driver status="good" emulation="good" savestate="supported"/>
	</machine>
	<machine name="z80" sourcefile="src/devices/cpu/z80/z80.cpp" isdevice="yes" runnable="no">
		<description>Zilog Z80</description>
	</machine>
	<machine name="ballyfrt" sourcefile="bally.cpp" ismechanical="yes">
		<description>Fireball &amp; &#x201C;Friends&#x201D;</description>
		<year>197?</year>
		<manufacturer>Bally</manufacturer>
		<driver status="preliminary" emulation="preliminary" savestate="unsupported"/>
	</machine>
</mame>
)xml";

inline constexpr std::string_view kGamesXml = R"xml(<?xml version="1.0"?>
<mame build="0.140 (mame0140)" debug="no" mameconfig="10">
	<game name="puckman" sourcefile="pacman.c">
		<description>PuckMan (Japan set 1, Probably Bootleg)</description>
		<year>1980</year>
		<manufacturer>Namco</manufacturer>
		<driver status="good" emulation="good" color="good" sound="good" graphic="good"/>
	</game>
	<game name="pacman" sourcefile="pacman.c" cloneof="puckman" romof="puckman">
		<description>Pac-Man (Midway)</description>
		<year>1980</year>
		<manufacturer>Namco (Midway license)</manufacturer>
		<driver status="good" emulation="good" color="good" sound="good" graphic="good"/>
	</game>
	<game name="neogeo" sourcefile="neogeo.c" isbios="yes">
		<description>Neo-Geo</description>
		<year>1990</year>
		<manufacturer>SNK</manufacturer>
		<driver status="preliminary" emulation="good" color="good" sound="good" graphic="good"/>
	</game>
</mame>
)xml";

}  // namespace vardeno::testing
