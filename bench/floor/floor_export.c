/* The floor the register export is measured against: SQLite reading the register's 22 columns in the
 * register's order, and libxlsxwriter writing the same cells (constant memory), with nothing between.
 *
 *   floor_export DATABASE OUT.xlsx
 */
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <stdio.h>

static const char *const statement =
    "SELECT ResidNum, moshtariname, MoshtariAddress, moshtariTel, partCompany, partModel, partcolor, PartSN,"
    " datein, dateout, guaranty, problems, minprice, prepay, molhaghat, servicer, ghataat, ghatatprice,"
    " totalprice, statuss, tozih, PlaceName FROM PAZIRESH ORDER BY datein DESC";

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: floor_export DATABASE OUT.xlsx\n");
        return 2;
    }
    sqlite3 *db = NULL;
    sqlite3_stmt *rows = NULL;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, NULL) != SQLITE_OK
        || sqlite3_prepare_v2(db, statement, -1, &rows, NULL) != SQLITE_OK) {
        fprintf(stderr, "floor_export: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    /* In constant-memory mode each row goes to disk once a later row is started. Rows must
       therefore be written in rising order, the header first and then 1, 2, 3 and so on. */
    lxw_workbook_options options = {.constant_memory = LXW_TRUE};
    lxw_workbook *book = workbook_new_opt(argv[2], &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, "List of Accounts");
    lxw_format *body = workbook_add_format(book);
    format_set_font_color(body, 0x800080);
    format_set_font_size(body, 12);
    /* The column count and the names are known after prepare, before any step. The header holds
       the SELECT's column names, such as "ResidNum". */
    const int columns = sqlite3_column_count(rows);
    for (int c = 0; c < columns; ++c)
        worksheet_write_string(sheet, 0, (lxw_col_t)c, sqlite3_column_name(rows, c), body);
    lxw_row_t row = 1;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const unsigned char *text = sqlite3_column_text(rows, c);
            /* NULL and empty values leave the cell unwritten. Numbers come back from
               sqlite3_column_text as text, so every written cell is a string. */
            if (text && *text)
                worksheet_write_string(sheet, row, (lxw_col_t)c, (const char *)text, body);
        }
        /* The row advances even when every value is empty, so sheet rows stay in step with result
           rows. */
        ++row;
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    /* The file is written at close in this mode, so a write failure first shows up here. */
    if (workbook_close(book) != LXW_NO_ERROR) {
        fprintf(stderr, "floor_export: the workbook was not written\n");
        return 1;
    }
    return 0;
}
