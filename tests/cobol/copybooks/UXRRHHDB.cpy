      * Stand-in for the run-time copybook UXRRHHDB of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
       01  UXRRHHDB-STAND-IN.
           05  QYZHDB-CHKP PIC X(4).
           05  QYZHDB-CHNG PIC X(4).
           05  QYZHDB-CLSE PIC X(4).
           05  QYZHDB-DLET PIC X(4).
           05  QYZHDB-FLD PIC X(4).
           05  QYZHDB-GHU PIC X(4).
           05  QYZHDB-GHN PIC X(4).
           05  QYZHDB-GN PIC X(4).
           05  QYZHDB-GU PIC X(4).
           05  QYZHDB-GNP PIC X(4).
           05  QYZHDB-GHNP PIC X(4).
           05  QYZHDB-ISRT PIC X(4).
           05  QYZHDB-LOG PIC X(4).
           05  QYZHDB-POS PIC X(4).
           05  QYZHDB-PURG PIC X(4).
           05  QYZHDB-OPEN PIC X(4).
           05  QYZHDB-REPL PIC X(4).
           05  QYZHDB-ROLL PIC X(4).
           05  QYZHDB-ROLB PIC X(4).
           05  QYZHDB-WORK PIC X(4).
