// The family as a genogram in SVG (the layout of GenogramLayout.h): a square for a man, a
// circle for a woman and a diamond for a person of unknown sex (PersonSex.h), the subject
// framed twice, each name under its symbol. Each person is one <g class="person"
// data-slot="K" data-sex="M|F|U"> holding its symbol (class "frame"; the subject's two) and
// its label, for scripts and style sheets; a nameless head that stands in for its group is a
// dashed diamond in a <g class="stand-in" data-slot="K">. With a category (48 to 60, in use),
// the symbols of the persons marked in it are shaded (class "frame shaded") and a legend says
// what the shading means.
//
// Every text of the family goes in as its characters (each byte of code page 437 its glyph),
// escaped for XML, so that nothing in it can be read as markup.
#pragma once

#include <string>

#include "shell/FamilyRecord.h"

// `category` 0 for none.
std::string GenogramSvg(const FamilyRecord& f, int category);
