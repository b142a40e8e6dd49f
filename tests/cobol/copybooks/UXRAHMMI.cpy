      * Stand-in for the run-time copybook UXRAHMMI of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
      * The map I/O area of a message-processing program on QDBVS, based
      * on the message area, with the map header and segmentation status.
       01  QYZMAP-IO-AREA.
           05  QYZMAP-HEADER.
             10  QYZMAP-LL PIC S9(4) COMP.
             10  QYZMAP-ZZ.
               15  QYZMAP-ZZ-BIN PIC S9(4) COMP.
             10  QYZMAP-Z2 PIC X.
             10  QYZMAP-MAP-SW PIC X.
               88  QYZMAP-IS-A-MAP VALUE "Y".
             10  QYZMAP-MOD-TRANCODE PIC X(8).
             10  QYZMAP-MOD-MAP PIC X(8).
             10  QYZMAP-MID-MAP PIC X(8).
             10  QYZMAP-HELP-MAP-NAME PIC X(8).
             10  QYZMAP-HELP-PF-KEY PIC 9(2).
             10  QYZMAP-QYZAID PIC 9(2).
             10  QYZMAP-BYPASS-PF-KEY PIC 9(2) OCCURS 5 TIMES.
             10  QYZMAP-ROW PIC S9(4) COMP.
             10  QYZMAP-COL PIC S9(4) COMP.
             10  QYZMAP-SCA-BIN PIC S9(4) COMP.
             10  QYZMAP-SSM-STATUS-ATTR PIC X.
             10  QYZMAP-SSM-STATUS PIC X.
               88  QYZMAP-SSM-FILL-CHAR VALUE LOW-VALUE.
           05  FILLER PIC X(2000).
