/*
 * report.h - the smoke client's printing: every answer and file in a form that compares equal
 * between runs and platforms (see report.c).
 */
#ifndef SMOKE_REPORT_H
#define SMOKE_REPORT_H

#define NAME_SIZE 260 /* a file name of either platform and its zero */

/* How many checks failed; fail() prints one more and counts it. */
extern int failures;
void fail(const char *format, ...);

/* Masks the serial number ("TV" and 16 digits), dates and times in a text, in place. */
void maskText(char *s);
/* Prints a label and a text, masked and escaped, in quotes, and ends the line. */
void printMasked(const char *label, const char *text);
/* Prints a file under a label, line by line, masked; rfd marks a file of RFD records. */
void printFile(const char *path, const char *label, int rfd);
/* The names in a folder (not those starting with a dot), sorted; how many. */
int listFolder(const char *folder, char names[][NAME_SIZE], int most);

#endif
