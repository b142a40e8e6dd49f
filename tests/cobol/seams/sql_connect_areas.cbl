      * The work fields of the SQL connect, which the SQL areas of a
      * program that connects declare: the user, password and server
      * moved into host variables, and the lengths of the user and
      * database names that the database reports after the connect;
      * and the SQL error routine every connect performs.
       01  QYZSQL-USERID PIC X(8).
       01  QYZSQL-PASSWORD PIC X(8).
       01  QYZSQL-SERVERNAME PIC X(18).
       01  QYZSQL-USRLEN PIC S9(4) COMP.
       01  QYZSQL-DBNLEN PIC S9(4) COMP.
      * The communication area that EXEC SQL INCLUDE SQLCA declares.
       01  SQLCA PIC X(136).
      *@ PROCEDURE
       QYZSQL-ERROR-ROUTINE SECTION.
           CONTINUE.
