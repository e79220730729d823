#pragma once
// USER_TEXT marks a fixed text that reaches the user, so that the window's translation tools list
// it. The program keeps, stores and compares the English text; only what is shown is translated.
#define USER_TEXT(text) text
