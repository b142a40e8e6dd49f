      * Stand-in for the run-time copybook UXRAHNOM of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
      * The non-map message of a message-processing program on QDBVS,
      * based on the message area.
       01  QYZNOMAP-IO-AREA.
           05  QYZNOMAP-HEADER.
             10  QYZNOMAP-LL PIC S9(4) COMP.
             10  QYZNOMAP-ZZ-BIN PIC S9(4) COMP.
             10  QYZNOMAP-TRANCODE PIC X(8).
           05  QYZNOMAP-DATA PIC X(32753).
