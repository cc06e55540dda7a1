// The family as GEDCOM 5.5.1, lineage-linked, in UTF-8 with CR LF line ends: the header (with
// its submitter), an INDI for every person in use (@I1@ is the subject, @Ik@ the person of slot
// k) and for every group head that stands in nameless (LinkFamilyGroups.h), a FAM for each
// family of a group (@Fh@, h the head of the children's group), a NOTE for each memo of a
// person in use on a topic in use (@NkTt@), and the trailer. No tag of its own: only those of
// the standard.
//
// Every text of the family goes in as its characters (each byte of code page 437 its glyph, so
// that no control code ever reaches the file), with "@" doubled, so that nothing in it can be
// read as a pointer or a line of its own, and in a name a slash as the division slash U+2215, so
// that it marks no surname; a text longer than a line takes goes on in CONC lines.
#pragma once

#include <string>

struct CommandFamily;

// The whole text into `out`. False, with `problem` saying which, when a memo cannot be read.
bool GedcomText(CommandFamily& family, std::string& out, std::string& problem);
