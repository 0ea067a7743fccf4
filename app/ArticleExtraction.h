#pragma once
// Refills ImageAddressList with the picture addresses of the article at `address` (the address box
// text as typed): fetches the page, cuts the embedded article record, reads its first part's HTML
// and collects the value of every src attribute. Every failure ends in a shorter or empty list,
// silently.
#include "text/Text.h"

void ExtractArticleImages(const Text& address);

// Loads what the first extraction would otherwise load while the user waits: the scripting
// regular expression component and its type information, some tens of milliseconds under Wine,
// which then stay loaded for the later extractions.
void PrepareArticleExtraction();
// The same, once, from the message loop after the window has painted itself.
void PrepareArticleExtractionWhenIdle();
