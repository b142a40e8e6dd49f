      * Stand-in for the run-time copybook UXRSHSQI of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
      * The request block of the SQL services: the length and padding
      * requests about a varying value.
       01  QYZRTS-SQI-REQUEST-BLOCK.
           05  QYZRTS-SQI-SVCS-NUM PIC S9(8) COMP.
           05  QYZRTS-SQI-TYPE PIC X.
           05  QYZRTS-SQI-CHARS PIC S9(8) COMP.
           05  QYZRTS-SQL-COMMAND PIC X(8).
       01  QYZRTS-SQI-SERVICES.
           05  QYZRTS-LEN-SQL-ITEM PIC S9(8) COMP VALUE 1.
           05  QYZRTS-PAD-SQL-ITEM PIC S9(8) COMP VALUE 2.
           05  QYZRTS-SQLERR PIC S9(8) COMP VALUE 3.
      * The rebind of a plan after a changed table on the midrange target.
           05  QYZRTS-START-PLAN PIC S9(8) COMP VALUE 4.
       01  QYZRTS-SQL-SWITCHES.
           05  FILLER PIC X.
             88  QYZRTS-AUTO-REBIND VALUE "Y".
