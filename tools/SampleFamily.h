// The sample family that ships with the program as SAMPLE.MRV: the Whitlows, a fictional
// family of three generations, as Clara Whitlow, the subject, recorded them. mrvn_make_sample
// writes it through the program's own routines; the sample family test reads it back.
//
// Patterns to find in Match-Up Mode: heart disease and smoking go together down the Whitlow
// side; music comes down from the Doyles; the women outlive the men.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

namespace sample {

// Lays out a whole family as constant tables, tied together by slot numbers: the marks and memos
// name people by slot, while a memo names its topic by the topic's text. FillFamily in
// make_sample.cpp walks the tables in the order persons, categories, topics, memos, because marks
// and memos are accepted only for slots that already hold a name. A text too wide for its field, a
// broken sequence or an unknown reference throws there, and the program ends before the output
// file is replaced. The subject constants take another path: they go to CreateNewFamily before any
// table is read.
inline constexpr std::string_view FileName = "SAMPLE";
// The entry for slot 1 in Persons repeats this name and is stored after the family has been
// created, so the two must be changed together.
inline constexpr std::string_view SubjectName = "Clara Whitlow";
// Seven characters, with a blank at the end, handed to CreateNewFamily as they stand. The text of
// category 48 is stored later without that blank, and slot 1 is among its marks; a change of sex
// has to reach all three places.
inline constexpr std::string_view SubjectSex = "Female ";
// The subject's birth date goes in here and not through Memos; a Memos entry for person 1 under
// "Birth Date" would be refused as a second memo for the same person and topic. Other texts depend
// on the year: the description of slot 1, the "Children" memo of person 10, and the memo on
// Walter's death in October 1966, when Clara, born in March 1962, was four.
inline constexpr std::string_view SubjectBirthDate = "14 March 1962";

// One entry of the family tree. FillFamily stores the name under slot and the description under
// the negated number, so Robert Whitlow takes entries 10 and -10. The texts are views of string
// literals, which live as long as the program, so nothing here owns or frees them.
struct Person {
    // Use each number once, since a second entry would be stored over the first. Within a group
    // the siblings must follow their head without a gap: after Thomas at 12 the next one goes to
    // 13, and placing them at 14 with 13 empty stops the run. The list's own order does not matter
    // for this, as the check runs after everything is stored.
    int slot;
    // Must not be blank, because a slot counts as in use only if its name has text left after
    // trimming. It may be EntryWidth characters long, or one less for the grandparents' siblings:
    // slot 33 gets the full width, slots 30 and 34 one less.
    std::string_view name;
    // Limited to EntryWidth - 1 characters in every slot, whatever width the name has. A longer
    // text is refused, not shortened.
    std::string_view description;
};

// The subject and her siblings, the parents and theirs, the four grandparents and theirs.
inline const std::vector<Person> Persons = {
    {1, "Clara Whitlow", "Librarian, b. 1962"},
    {2, "Daniel Whitlow", "Older brother, b. 1959"},
    {3, "Margaret Whitlow Hale", "Sister, nurse"},
    {4, "Peter Whitlow", "Youngest, carpenter"},

    {10, "Robert Whitlow", "Father, machinist"},
    {11, "Ellen Whitlow Price", "Dad's older sister"},
    {12, "Thomas Whitlow", "Dad's younger brother"},

    {19, "Ruth Bennett Whitlow", "Mother, piano teacher"},
    {20, "Harold Bennett", "Mom's older brother"},
    {21, "June Bennett Alvarez", "Mom's sister"},
    {22, "Frances Bennett", "Mom's youngest sister"},

    {28, "Walter Whitlow", "Grandpa, farmer"},
    {29, "Edna Whitlow Marsh", "Walter's sister"},
    {30, "George Whitlow", "Walter's brother"},

    {33, "Ida Kessler Whitlow", "Grandma, seamstress"},
    {34, "Otto Kessler", "Ida's brother"},
    {35, "Greta Kessler", "Ida's sister"},

    {38, "Samuel Bennett", "Grandpa, druggist"},
    {39, "Arthur Bennett", "Samuel's brother"},

    {43, "Lillian Doyle Bennett", "Grandma, singer"},
    {44, "Rose Doyle", "Lillian's sister"},
    {45, "Patrick Doyle", "Lillian's brother"},
};

// A column of the match-up grid with the people marked in it. The text goes into the entry
// numbered slot, and each mark becomes -1 in the cell for that person and slot; cells of people
// not listed are left as they were.
struct Category {
    // Must run on from 48 without gaps, in list order, and stay below FirstTopic, or the topics
    // would be stored over it. The last one becomes View.LastCategory, here 54. Inserting a
    // category ahead of "Heart Disease" moves that from 52 to 53, and MatchUpIndex has to move
    // with it.
    int slot;
    // At most EntryWidth characters. Nothing looks a category up by this text, so rewording it
    // leaves the marks and MatchUpIndex valid.
    std::string_view text;
    // Slot numbers from Persons, in any order; a number whose slot has no name stops the run. The
    // lists carry the patterns to be found: all six people under "Heart Disease" are also under
    // "Smoker", which adds only 45, so editing one list can spoil a pattern.
    std::vector<int> marked;  // the persons who fit it
};

// Category 48 is the subject's sex, as a new family starts with it.
inline const std::vector<Category> Categories = {
    {48, "Female", {1, 3, 11, 19, 21, 22, 29, 33, 35, 43, 44}},
    {49, "Lived Past 70", {11, 19, 20, 29, 33, 35, 38, 39, 43, 44}},
    {50, "College Graduate", {1, 3, 19, 21, 38}},
    {51, "Smoker", {2, 10, 12, 28, 30, 34, 45}},
    {52, "Heart Disease", {2, 10, 12, 28, 30, 34}},
    {53, "Musician", {1, 19, 21, 43, 44, 45}},
    {54, "Grew Up on a Farm", {10, 11, 12, 28, 29, 30, 33, 34, 35}},
};

// Topic 61 is "Birth Date", as a new family starts with it.
inline const std::vector<std::string_view> Topics = {
    "Birth Date",      "Place of Birth",    "Occupation",         "Education",
    "Spouse(s)",       "Children",          "Hobbies",            "Medical History",
    "Favorite Saying", "Description of Home", "How We Interacted", "Cause of Death",
};
// A topic's number is this plus its position in Topics: "Occupation" at position 2 is 63, and the
// twelfth and last, "Cause of Death", is 61 + 12 - 1 = 72, which becomes View.LastTopic. Memos
// find topics by text, so later topics can be reordered freely, but "Birth Date" has to stay first
// to match the new family.
inline constexpr int FirstTopic = 61;

// One note by the subject about one person under one topic. FillFamily copies it into the shared
// memo lines, sets MemoPerson and MemoTopic, and calls AppendMemo, which works on those. A pair
// may occur only once: a nonzero entry in MemoPositionTable means that it already has a memo, and
// the run stops.
struct Memo {
    // A slot from Persons, which must hold a name by the time the memos are stored.
    int person;
    // Has to equal a text in Topics exactly, in case and punctuation, as with "Spouse(s)";
    // TopicIndex compares whole strings and throws if none matches.
    std::string_view topic;
    std::vector<std::string_view> lines;
};

// Clara's notes, besides her own birth date, which the new family starts with.
inline const std::vector<Memo> Memos = {
    {2, "Birth Date", {"2 June 1959"}},
    {3, "Birth Date", {"30 September 1964"}},
    {4, "Birth Date", {"11 January 1968"}},
    {10, "Birth Date", {"8 August 1933"}},
    {19, "Birth Date", {"21 April 1936"}},
    {28, "Birth Date", {"17 May 1905"}},
    {33, "Birth Date", {"3 February 1908"}},
    {38, "Birth Date", {"25 November 1902"}},
    {43, "Birth Date", {"9 July 1906"}},

    {1, "Place of Birth", {"St. Anne's Hospital, Harlan's Ford.  Mom says it snowed the", "whole night and Dad drove the old Ford there in second gear."}},
    {1, "Education",
     {"Harlan's Ford High School, class of 1980.", "B.A. in English, State Teachers College, 1984.",
      "Master's in library science, 1987, paid for by working nights", "at the county library."}},
    {1, "Occupation",
     {"Children's librarian at the Harlan's Ford Public Library since", "1988; head librarian since 2009.  Story hour every Saturday,",
      "and I still play the piano for the little ones at Christmas."}},
    {1, "Medical History", {"Good health.  Blood pressure runs high like Dad's; the doctor", "checks my heart every year because of the family history."}},
    {1, "How We Interacted",
     {"Why I started this file: after Dad's funeral I realised how", "little I had asked him.  I want Meg's and Peter's children",
      "to know where they come from, the hard parts and the good."}},

    {2, "Occupation", {"Long-haul truck driver for 30 years, then ran the dispatch", "office.  Knows every diner between here and the coast."}},
    {2, "Medical History",
     {"Smoked from 16 to 52.  Heart bypass in 2011, at 52, the same", "age Uncle Tom had his first attack.  Quit smoking the day he",
      "came home from the hospital and has walked three miles every", "morning since."}},
    {3, "Occupation", {"Nurse in the cardiac ward at County General for 25 years.", "She chose it the year of Dad's first heart attack."}},
    {3, "Spouse(s)", {"Married Michael Hale in June 1988 at St. Anne's.", "Mom played the organ herself and would hear of no one else."}},
    {3, "Children", {"Sarah (1990) and Luke (1993)."}},
    {4, "Occupation", {"Carpenter, like Grandpa Walter was in the winters.  Built the", "bookshelves in my front room and will not take a penny."}},
    {4, "Hobbies", {"Plays the fiddle that Great-uncle Patrick left him, badly", "but happily."}},

    {10, "Place of Birth", {"Cedar Hollow, the Whitlow farm on the river road, born in", "the front bedroom like all of Walter's children."}},
    {10, "Occupation",
     {"Machinist at the Harlan's Ford pump works for 34 years.", "Started on the floor in 1951 and retired as shop foreman.",
      "He could tell a bad bearing by its sound from across the shop."}},
    {10, "Spouse(s)", {"Married Ruth Bennett on 14 May 1957.  They met at a church", "social where she played the piano and he could not dance."}},
    {10, "Children", {"Daniel (1959), Clara (1962), Margaret (1964), Peter (1968)."}},
    {10, "Medical History",
     {"Smoked a pack a day from the army on.  First heart attack in", "1979, at 46; he cut down but never quite quit.",
      "Second attack in 1994."}},
    {10, "Favorite Saying", {"\"Measure twice, cut once.\"", "And to every one of us on the first day of a new job:", "\"Be early, be kind, and keep your tools clean.\""}},
    {10, "How We Interacted",
     {"A quiet man.  He showed his love by fixing things: my bicycle,", "my first car, the leaking roof of my first apartment.",
      "We talked most on Sunday drives, never face to face.", "I wish I had asked him more about the farm."}},
    {10, "Cause of Death", {"Heart attack, 3 November 1994, at 61, the same age as his", "father Walter.  He was raking leaves in the back yard."}},

    {11, "Occupation", {"Taught third grade in Elmsford for forty years."}},
    {11, "How We Interacted", {"Aunt Ellen sent a card with a dollar in it on every birthday,", "every niece and nephew, until she was 90."}},
    {12, "Medical History", {"Heavy smoker.  First heart attack at 52; the second, at 64,", "took him in 2001."}},

    {19, "Place of Birth", {"Harlan's Ford, in the rooms above her father's drugstore on", "Main Street."}},
    {19, "Education", {"Two years at the State Teachers College, music certificate,", "1956.  The first woman in the family to go to college."}},
    {19, "Occupation",
     {"Piano teacher.  Taught in our front room for over forty years;", "half the town learned scales on that old upright.",
      "She never charged a child who could not pay."}},
    {19, "Hobbies", {"Church organist, crossword puzzles in ink, and her roses.", "Won the county fair ribbon for roses three years running."}},
    {19, "Favorite Saying", {"\"Practice makes progress.\"  Never \"perfect\", she said,", "because nobody is."}},
    {19, "Description of Home",
     {"The white house on Linden Street, bought in 1958.  The piano", "stood in the front window, and the kitchen always smelled of",
      "coffee and Dad's machine oil."}},

    {20, "Occupation", {"Ran the drugstore after Grandpa Samuel retired, until 1985."}},
    {21, "Spouse(s)", {"Married Luis Alvarez, a music teacher she met at college.", "They sang duets at every family wedding."}},
    {21, "Occupation", {"High school choir director in Riverton."}},
    {22, "Hobbies", {"Aunt Frances kept bees and sold honey at the church fair."}},

    {28, "Place of Birth", {"Cedar Hollow.  Walter was the third Whitlow born on that farm."}},
    {28, "Occupation",
     {"Farmed Cedar Hollow all his life: corn, hay and a few dairy", "cows.  In the winters he did carpentry in town to make ends",
      "meet.  Dad said he could build a barn door with his eyes shut."}},
    {28, "Spouse(s)", {"Married Ida Kessler in 1929, the autumn the market crashed.", "Grandma said they had nothing to lose, so they lost nothing."}},
    {28, "Medical History", {"Rolled his own cigarettes from boyhood.  Chest pains for years", "that he called indigestion."}},
    {28, "Cause of Death", {"Heart attack in the barn, October 1966, at 61.", "I was four; I remember the quiet house and the casseroles."}},
    {29, "How We Interacted",
     {"Great-aunt Edna told the best stories about the farm.  She", "lived to 94 and remembered every name and every quarrel."}},
    {30, "Cause of Death", {"Heart failure in 1960, at 58.  A smoker, like Walter."}},

    {33, "Place of Birth",
     {"A farming village in the old country.  She said its name so", "fast that none of us could ever spell it.",
      "Came over with her brother Otto in 1923, at fifteen."}},
    {33, "Occupation", {"Seamstress.  Sewed every wedding dress in the family, mine", "included, on the same treadle machine."}},
    {33, "Description of Home",
     {"After Walter died she moved to a small house in town with a", "garden twice its size.  The sewing room smelled of lavender",
      "and there was always a tin of poppy-seed cookies."}},
    {33, "Favorite Saying", {"\"Work is never wasted.\""}},
    {34, "Medical History", {"Smoker.  Heart trouble from his fifties; died in 1971."}},

    {38, "Occupation",
     {"Pharmacist.  Opened Bennett's Drugs on Main Street in 1928", "and ran it for forty years.  Knew every family's ailments",
      "and kept every one of their secrets."}},
    {38, "Education", {"Pharmacy degree, 1925.  He kept the diploma over the counter."}},
    {43, "Hobbies",
     {"Sang alto in the church choir for fifty years, and on the", "radio on Sunday afternoons in the 1930s.  Taught Mom her",
      "first hymns and me my first song."}},
    {43, "Favorite Saying", {"\"Sing it like you mean it.\""}},
    {45, "Occupation",
     {"Fiddler.  Played at every dance and wedding in three counties,", "and worked the grain elevator to pay the rent.",
      "Left his fiddle to Peter."}},
};

// Where the sample family leaves the pointer: the subject in Tree Mode, with "Heart Disease" as
// the match-up index, ready for F8 twice.
inline constexpr int MatchUpIndex = 52;

}  // namespace sample
