/*
 * Holds SQL text that creates tape_run, with one row for each tape line that begins a run of one
 * COO on one day. An index on day and one on COO back it, and three triggers keep it in step with
 * every insert, update and delete on tape. The day joins characters 1 to 4, 6 to 7 and 9 to 10 of
 * the line's at text into one yyyymmdd number, the same expression the range reads use.
 * forEachTapeLine starts its searches from these rows.
 */
#pragma once
// The index of the tape's runs, laid out alike in a new memory and in one brought up to date.

namespace memory {

// An insert in the middle, or one whose line id-1 is missing or differs, runs the body. The new
// line gets a row unless the nearest line before it has its COO and day. The line after it is
// recorded again, since it may now start a run. Updates and deletes redo the rows around the old
// and new ids the same way.
inline constexpr const char *kTapeRuns = R"(
-- Where the tape's runs of one COO on one day begin, so that a day's or a COO range's lines
-- are found without reading the tape before them. The triggers keep it whoever writes the tape:
-- every line whose COO or day differs from the line before it has its row here (a row too many
-- is harmless: the reads check every line they take).
CREATE TABLE tape_run(id INTEGER PRIMARY KEY, coo INTEGER NOT NULL, day INTEGER NOT NULL);
CREATE INDEX tape_run_by_day ON tape_run(day);
CREATE INDEX tape_run_by_coo ON tape_run(coo);
-- Most lines are added at the end, in the run of the line before: only the WHEN is read for them.
CREATE TRIGGER tape_run_added AFTER INSERT ON tape
WHEN NEW.id < (SELECT max(id) FROM tape)
     OR NOT EXISTS(SELECT 1 FROM tape p WHERE p.id = NEW.id - 1 AND p.coo = NEW.coo
                   AND CAST(substr(p.at,1,4) || substr(p.at,6,2) || substr(p.at,9,2) AS INTEGER)
                       = CAST(substr(NEW.at,1,4) || substr(NEW.at,6,2) || substr(NEW.at,9,2) AS INTEGER))
BEGIN
    INSERT INTO tape_run(id, coo, day)
        SELECT NEW.id, NEW.coo,
               CAST(substr(NEW.at,1,4) || substr(NEW.at,6,2) || substr(NEW.at,9,2) AS INTEGER)
        WHERE NOT EXISTS(SELECT 1 FROM tape p WHERE p.id = (SELECT max(id) FROM tape WHERE id < NEW.id)
                         AND p.coo = NEW.coo
                         AND CAST(substr(p.at,1,4) || substr(p.at,6,2) || substr(p.at,9,2) AS INTEGER)
                             = CAST(substr(NEW.at,1,4) || substr(NEW.at,6,2) || substr(NEW.at,9,2)
                                    AS INTEGER));
    INSERT OR REPLACE INTO tape_run(id, coo, day)
        SELECT s.id, s.coo, CAST(substr(s.at,1,4) || substr(s.at,6,2) || substr(s.at,9,2) AS INTEGER)
        FROM tape s WHERE s.id = (SELECT min(id) FROM tape WHERE id > NEW.id);
END;
CREATE TRIGGER tape_run_changed AFTER UPDATE OF id, coo, at ON tape BEGIN
    DELETE FROM tape_run WHERE id = OLD.id;
    INSERT OR REPLACE INTO tape_run(id, coo, day)
        SELECT t.id, t.coo, CAST(substr(t.at,1,4) || substr(t.at,6,2) || substr(t.at,9,2) AS INTEGER)
        FROM tape t WHERE t.id IN (NEW.id, (SELECT min(id) FROM tape WHERE id > NEW.id),
                                   (SELECT min(id) FROM tape WHERE id > OLD.id));
END;
CREATE TRIGGER tape_run_removed AFTER DELETE ON tape BEGIN
    DELETE FROM tape_run WHERE id = OLD.id;
    INSERT OR REPLACE INTO tape_run(id, coo, day)
        SELECT s.id, s.coo, CAST(substr(s.at,1,4) || substr(s.at,6,2) || substr(s.at,9,2) AS INTEGER)
        FROM tape s WHERE s.id = (SELECT min(id) FROM tape WHERE id > OLD.id);
END;
)";

} // namespace memory
