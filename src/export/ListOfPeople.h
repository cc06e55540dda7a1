#pragma once

struct Program;

// "List of People and Descriptions": an empty line, then every slot's name field (with six
// blanks and the description field when the slot holds a name), an empty line after the last
// slot of each group: always 55 lines.
void ListOfPeople(Program& p);
