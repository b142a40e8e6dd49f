      * Stand-in for the run-time copybook UXRAHMPI of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
       01  QYZPRTMAP-IO-AREA.
           05  QYZPRTMAP-HEADER.
             10  QYZPRTMAP-LL PIC S9(4) COMP.
             10  QYZPRTMAP-ZZ PIC X(2).
             10  QYZPRTMAP-MOD-MAP PIC X(8).
           05  QYZPRTMAP-SCA PIC X(2).
           05  FILLER PIC X(32000).
