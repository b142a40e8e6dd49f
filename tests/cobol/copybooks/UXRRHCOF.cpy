      * Stand-in for the run-time copybook UXRRHCOF of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
      * The control fields of a main program on QDBVS: the message-
      * processing sections and their error pages use them.
       01  QYZCTL-QDB-CONTROL-FIELDS.
           05  QYZCTL-BYPASS-DATA PIC X(64).
           05  QYZCTL-CONTINUE-MESSAGE PIC X(78).
           05  QYZCTL-DUMMY-AREA PIC X(1).
           05  QYZCTL-DUMMY-DEST PIC X(8).
           05  QYZCTL-DUMMY-FILE-CONTROL PIC X(64).
           05  QYZCTL-DUMMY-LEN PIC S9(8) COMP.
           05  QYZCTL-ERR-FILL-SW PIC X.
             88  QYZCTL-ERR-BLANK-FILL VALUE "Y".
             88  QYZCTL-ERR-NO-BLANK-FILL VALUE "N".
           05  QYZCTL-ERR-MSG-CNT PIC S9(4) COMP.
           05  QYZCTL-ERR-PTR USAGE POINTER.
           05  QYZCTL-ERR-TEST-PTR USAGE POINTER.
           05  QYZCTL-FMW-MOD-NAME PIC X(8).
           05  QYZCTL-GET-FUNC PIC X(4).
           05  QYZCTL-INDEX PIC S9(4) COMP.
           05  QYZCTL-MAP-AREA-LEN PIC S9(9) COMP.
           05  QYZCTL-MSG-PASS-CALL.
             10  QYZCTL-MSG-PASS-LL PIC S9(4) COMP.
             10  QYZCTL-MSG-PASS-DATA PIC X(255).
           05  QYZCTL-QYZAID PIC 9(2).
           05  QYZCTL-SSM-STATUS-N PIC S9(4) COMP.
           05  QYZCTL-SSM-STATUS-TABLE.
             10  QYZCTL-SSM-STATUS-ENTRY PIC X OCCURS 32 TIMES
                 INDEXED BY QYZCTL-SSM-SUB.
           05  QYZCTL-WORK-PCB-NUM PIC S9(4) COMP.
